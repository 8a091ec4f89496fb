#pragma once
// MeshBatch: a frame's solid meshes merged into one vertex array in world space (positions, normals, colours), so
// the GPU gets one draw call however many objects the scene has. The software renderer pays per call, not per
// vertex, at the sizes of this game's low-poly scenes.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/window/PrimitiveMesh.h"

namespace engine {

class MeshBatch {
public:
    void Clear();
    /// Adds `mesh` placed by `model` (object to world) in `colour`.
    void Add(const PrimitiveMesh& mesh, const Mat4& model, Color colour);
    /// One draw of everything added, with the current GL model-view (the view) and lighting.
    void Draw() const;
    int VertexCount() const { return static_cast<int>(positions_.size()); }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<std::uint8_t> colours_;  // RGBA, 8 bits each
};

}  // namespace engine
