#pragma once
// ColliderShape: the geometry a collider's fields describe, in its object's local space before scaling, and
// ScaledShape: the same geometry with the object's lossy scale applied (what the simulation and the analytic
// queries use). Sizes below MinSize are clamped to it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ScaledShape;

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    /// The smallest length a shape may have (metres); smaller or non-finite sizes are clamped with a warning.
    static constexpr float MinSize = 1e-4f;

    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};                              // box
    float radius = 0.5f;                          // sphere, capsule
    float height = 2.0f;                          // capsule, end to end
    int direction = 1;                            // capsule axis: 0 = X, 1 = Y, 2 = Z
    bool convex = false;                          // mesh
    const std::vector<Vec3>* vertices = nullptr;  // mesh (the collider's own storage)
    const std::vector<int>* indices = nullptr;    // mesh, three per triangle
    uint64_t meshRevision = 0;

    /// Same geometry (mesh data compared by revision and element counts, not by content). Inline: every physics
    /// step asks it of every collider.
    bool SameAs(const ColliderShape& o) const {
        if (kind != o.kind || center != o.center) return false;
        switch (kind) {
            case Kind::Box: return size == o.size;
            case Kind::Sphere: return radius == o.radius;
            case Kind::Capsule: return radius == o.radius && height == o.height && direction == o.direction;
            case Kind::Mesh: return convex == o.convex && meshRevision == o.meshRevision && SameMeshCounts(o);
        }
        return false;
    }
    /// Empty when the fields are usable as they stand, else a description of what gets clamped or dropped.
    std::string Problems() const;
    ScaledShape Scaled(Vec3 lossyScale) const;

private:
    bool SameMeshCounts(const ColliderShape& o) const;
};

struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 offset{0.0f};         ///< Centre relative to the object's origin, in the object's rotated frame (metres).
    Vec3 halfExtents{0.5f};    ///< Box half size.
    float radius = 0.5f;       ///< Sphere and capsule radius.
    float halfSegment = 0.0f;  ///< Capsule: half the distance between the two cap centres.
    int axis = 1;              ///< Capsule axis.
    Vec3 scale{1.0f};          ///< Mesh: the scale to apply to each vertex.
};

}  // namespace engine
