#pragma once
// NavMeshGeometry: the triangle soup a nav mesh is baked from, plus the volumes that carve it. Scene geometry is boxes
// (NavMeshBox); tests and tools may add triangles directly.

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshArea.h"

namespace engine {

class NavMeshGeometry {
public:
    /// A solid volume: a box's corners projected to the ground give its outline; it carves from `minY` to `maxY`.
    struct CarveVolume {
        std::vector<Vec2> outline;  ///< Convex, (x, z) pairs.
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    /// Adds a box of `size` centred at `center`, both in the local space of `localToWorld`. Walkable and Jump boxes
    /// bake their upward faces that are not too steep; NotWalkable boxes are solid and carve (see NavMeshArea).
    /// A box with a zero size on one axis is a flat quad.
    void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size, NavMeshArea area);
    /// Adds one triangle. Its face normal is cross(b - a, c - a): only a triangle whose normal points up (within the
    /// slope limit) is walkable, so a floor wound the other way silently bakes nothing. Degenerate ones are skipped.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, NavMeshArea area);

    bool Empty() const { return triangles_.empty(); }
    int TriangleCount() const { return static_cast<int>(areas_.size()); }
    const std::vector<float>& Vertices() const { return vertices_; }  ///< x, y, z per vertex
    const std::vector<int>& Triangles() const { return triangles_; }  ///< three vertex indices per triangle
    const std::vector<NavMeshArea>& Areas() const { return areas_; }  ///< one per triangle
    const std::vector<CarveVolume>& Carves() const { return carves_; }
    Vec3 Min() const { return min_; }
    Vec3 Max() const { return max_; }

private:
    int AddVertex(Vec3 v);
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<NavMeshArea> areas_;
    std::vector<CarveVolume> carves_;
    Vec3 min_{math::Infinity};
    Vec3 max_{-math::Infinity};
};

}  // namespace engine
