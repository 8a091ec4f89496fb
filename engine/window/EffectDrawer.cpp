/*
 * Builds particles and trails into one list of coloured world-space triangles on the CPU, draws it
 * in a single call, then draws the lines one by one. Draw clears the two shared arrays, lets
 * AddParticles and AddTrails fill them through AddTriangle, and sets the GL state that both
 * drawing steps rely on. Lighting and depth writes are turned back on at the end.
 */
#include "engine/window/EffectDrawer.h"

#include <GL/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/window/DrawList.h"

namespace engine {
namespace {

void DrawLines(const Mat4& view, const DrawList& drawables) {
    for (const LineRenderer* line : drawables.lines) {
        if (!line->IsVisible() || line->positions.size() < 2) continue;
        const Mat4 model = line->useWorldSpace ? Mat4(1.0f) : line->GetTransform().LocalToWorld();
        // Replaces the model-view matrix for this line, and relies on Draw having selected that
        // matrix stack.
        glLoadMatrixf(glm::value_ptr(view * model));
        glLineWidth(2.0f);
        glBegin(line->loop ? GL_LINE_LOOP : GL_LINE_STRIP);
        // Counts gaps, not points, so the last point gets exactly the end colour: with 5 points,
        // the third is at 2/4. The size test above keeps this from being 0.
        const auto count = static_cast<float>(line->positions.size() - 1);
        for (size_t i = 0; i < line->positions.size(); ++i) {
            const Color c = Color::Lerp(line->startColor, line->endColor, static_cast<float>(i) / count);
            glColor4f(c.r, c.g, c.b, c.a);
            glVertex3f(line->positions[i].x, line->positions[i].y, line->positions[i].z);
        }
        glEnd();
    }
}

}  // namespace

void EffectDrawer::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color colourA, Color colourB, Color colourC) {
    // Both arrays grow by three together, because GL pairs positions and colours by index.
    positions_.insert(positions_.end(), {a, b, c});
    colours_.insert(colours_.end(), {colourA, colourB, colourC});
}

void EffectDrawer::AddParticles(const DrawList& drawables, Vec3 right, Vec3 up) {
    for (const ParticleSystem* system : drawables.particleSystems) {
        if (!system->IsActiveAndEnabled()) continue;
        for (const ParticleSystem::LiveParticle& p : system->Particles()) {
            // Half the size each way from the centre: size 0.4 reaches 0.2 along the camera's
            // right and up.
            const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vec3 a = p.position - r - u, b = p.position + r - u, c = p.position + r + u, d = p.position - r + u;
            // The two triangles share the diagonal from a to c.
            AddTriangle(a, b, c, p.color, p.color, p.color);
            AddTriangle(a, c, d, p.color, p.color, p.color);
        }
    }
}

void EffectDrawer::AddTrails(const DrawList& drawables, Vec3 cameraPosition) {
    for (const TrailRenderer* trail : drawables.trails) {
        const auto& points = trail->Points();
        if (!trail->IsVisible() || points.size() < 2) continue;
        const auto last = static_cast<float>(points.size() - 1);
        // Along the ribbon from the tail (0) to the head (1): the head has the start width and colour.
        auto side = [&](size_t i, Vec3 along) {
            const float t = static_cast<float>(i) / last;
            // With end width 0, start width 0.4 and multiplier 1, the middle of the trail is 0.2
            // wide, 0.1 to each side.
            const float width = (trail->endWidth + (trail->startWidth - trail->endWidth) * t) * trail->widthMultiplier;
            // The cross product is at right angles to both the segment and the direction to the
            // camera, which turns the ribbon's flat side to the viewer.
            const Vec3 across = glm::cross(along, cameraPosition - points[i].position);
            const float length = glm::length(across);
            // A segment of no length, or one pointing straight at the camera, has no sideways
            // direction; the ribbon narrows to nothing there instead of dividing by almost zero.
            return length > 1e-6f ? across * (width * 0.5f / length) : Vec3(0.0f);
        };
        auto colour = [&](size_t i) {
            return Color::Lerp(trail->endColor, trail->startColor, static_cast<float>(i) / last);
        };
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 p0 = points[i].position, p1 = points[i + 1].position;
            const Vec3 along = p1 - p0;
            const Vec3 s0 = side(i, along), s1 = side(i + 1, along);
            const Color c0 = colour(i), c1 = colour(i + 1);
            AddTriangle(p0 - s0, p0 + s0, p1 + s1, c0, c0, c1);
            AddTriangle(p0 - s0, p1 + s1, p1 - s1, c0, c1, c1);
        }
    }
}

void EffectDrawer::Draw(const Mat4& view, const Transform& camera, const DrawList& drawables) {
    positions_.clear();
    colours_.clear();
    AddParticles(drawables, camera.Right(), camera.Up());
    AddTrails(drawables, camera.Position());
    glDisable(GL_LIGHTING);
    // This mask also governs clearing the depth buffer, so it has to be back on before the next
    // frame's clear.
    glDepthMask(GL_FALSE);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(glm::value_ptr(view));
    if (!positions_.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // GL reads straight from the vectors, so they must not change before glDrawArrays; stride
        // 0 means tightly packed elements.
        glVertexPointer(3, GL_FLOAT, 0, positions_.data());
        glColorPointer(4, GL_FLOAT, 0, colours_.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions_.size()));
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    // Comes after the batch, which needs the plain view matrix that DrawLines overwrites.
    DrawLines(view, drawables);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
}

}  // namespace engine
