#pragma once
// MeshCollider: triangles given as local vertices and indices (three per triangle, any winding). A convex collider
// uses the convex hull of the vertices; a non-convex one uses the triangles themselves and can only be static or
// kinematic (on a dynamic body the hull is used instead, with a warning). Out-of-range indices drop their triangle.
// After changing `vertices` or `indices` at run time call SetMesh (or MarkMeshChanged) so the shape is rebuilt.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
    SOAK_COMPONENT(MeshCollider)
public:
    std::vector<Vec3> vertices;  ///< Local positions (metres before scaling).
    std::vector<int> indices;    ///< Vertex indices, three per triangle.
    bool convex = false;

    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices);
    void MarkMeshChanged() { ++revision_; }
    ColliderShape Shape() const override;

private:
    uint64_t revision_ = 0;
};

}  // namespace engine
