/*
 * Turns rectangles and triangles into three parallel arrays (position, texture coordinate, colour)
 * and hands them to OpenGL as one triangle list. A shape first selects its texture, which draws
 * what is pending when the texture differs, then adds its vertices already transformed. Callers
 * must flush before they change GL state that pending shapes depend on.
 */
#include "engine/window/UiBatch.h"

#include <GL/gl.h>

#include "engine/window/Rgba8.h"

namespace engine {
namespace {

const Vec2 kPlain{0.0f, 0.0f};

}  // namespace

void UiBatch::SetTransform(const Mat4& transform) {
    transform_ = transform;
    identity_ = transform == Mat4(1.0f);
}

void UiBatch::Use(unsigned texture) {
    if (texture == texture_) return;
    // Pending vertices belong to the old texture, so they are drawn before texture_ changes.
    Flush();
    texture_ = texture;
}

void UiBatch::Vertex(Vec2 p, Vec2 uv, const std::array<std::uint8_t, 4>& rgba) {
    // Transformed here, not by GL, so shapes with different transforms share one draw call and
    // SetTransform needs no flush.
    positions_.push_back(identity_ ? Vec3(p, 0.0f) : Vec3(transform_ * Vec4(p, 0.0f, 1.0f)));
    uvs_.push_back(uv);
    colours_.insert(colours_.end(), rgba.begin(), rgba.end());
}

void UiBatch::Rect(Vec2 lo, Vec2 hi, Color colour) {
    Textured(lo, hi, colour, 0, kPlain, kPlain);
}

void UiBatch::Triangle(Vec2 a, Vec2 b, Vec2 c, Color colour) {
    Use(0);
    const auto rgba = ToRgba8(colour);
    Vertex(a, kPlain, rgba);
    Vertex(b, kPlain, rgba);
    Vertex(c, kPlain, rgba);
}

void UiBatch::Textured(Vec2 lo, Vec2 hi, Color colour, unsigned texture, Vec2 uvLo, Vec2 uvHi) {
    Use(texture);
    const auto rgba = ToRgba8(colour);
    const Vec2 p[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const Vec2 uv[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    // Two triangles that share the lo-hi diagonal.
    for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], uv[i], rgba);
}

void UiBatch::Flush() {
    if (positions_.empty()) return;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (texture_ != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions_.data());
    glTexCoordPointer(2, GL_FLOAT, 0, uvs_.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions_.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    positions_.clear();
    uvs_.clear();
    colours_.clear();
}

}  // namespace engine
