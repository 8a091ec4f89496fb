/*
 * Bakes each mesh into world space on the CPU and draws the lot with one glDrawArrays call. Add
 * extends three arrays in step, one entry per vertex, and Draw hands them to OpenGL in the order
 * they were added.
 */
#include "engine/window/MeshBatch.h"

#include <GL/gl.h>

#include "engine/window/Rgba8.h"

namespace engine {

void MeshBatch::Clear() {
    positions_.clear();
    normals_.clear();
    colours_.clear();
}

void MeshBatch::Add(const PrimitiveMesh& mesh, const Mat4& model, Color colour) {
    // Normals go through the inverse transpose, so non-uniform scales (boxes sized by their colliders) keep them
    // square to the faces; GL_NORMALIZE rescales them.
    const glm::mat3 linear(model);
    // Scaling X by 2 multiplies a normal's X by 0.5, so a slanted face keeps its normal at right
    // angles.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const Vec3 offset(model[3]);
    for (const Vec3& p : mesh.positions) positions_.push_back(linear * p + offset);
    for (const Vec3& n : mesh.normals) normals_.push_back(normalMatrix * n);
    const auto rgba = ToRgba8(colour);
    for (int i = 0; i < mesh.VertexCount(); ++i) colours_.insert(colours_.end(), rgba.begin(), rgba.end());
}

void MeshBatch::Draw() const {
    if (positions_.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // OpenGL reads these pointers straight from the vectors during glDrawArrays, so the vectors
    // must stay unchanged until it returns.
    glVertexPointer(3, GL_FLOAT, 0, positions_.data());
    glNormalPointer(GL_FLOAT, 0, normals_.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(positions_.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace engine
