#pragma once
// Bounds: an axis-aligned box in world space, given by its centre and half size (extents).

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  ///< Half the size on each axis. [>= 0]

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    /// Inside or on the surface.
    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    /// The point of the box nearest to `point` (the point itself when inside).
    Vec3 ClosestPoint(Vec3 point) const;
    /// Grows the box to include `point`.
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
};

}  // namespace engine
