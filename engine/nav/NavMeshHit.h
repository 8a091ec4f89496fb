#pragma once
// The answer of a point query on a nav mesh (sample, closest edge, raycast).

#include "engine/core/Math.h"

namespace engine {

struct NavMeshHit {
    /// The point found on the mesh; zero when nothing was found.
    Vec3 position{0.0f};
    /// Closest edge and raycast: the edge's horizontal normal, pointing away from the edge into the mesh.
    /// Sample: zero.
    Vec3 normal{0.0f};
    /// Metres from the query point to `position`; infinity when nothing was found.
    float distance = math::Infinity;
    /// The area bit (1 << area) of the polygon at `position`; 0 when nothing was found.
    int mask = 0;
    bool hit = false;
};

}  // namespace engine
