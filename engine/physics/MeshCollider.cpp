/*
 * Stores the mesh data and stamps each change with a new revision, since shape comparison looks at
 * revision and counts, not content.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(MeshCollider, REFLECT_BASE(Collider), FIELDS(vertices, indices, convex));

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    ++revision_;
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.convex = convex;
    // Borrowed pointers: the shape must not outlive this collider.
    s.vertices = &vertices;
    s.indices = &indices;
    s.meshRevision = revision_;
    return s;
}

}  // namespace engine
