/*
 * Tests and grows axis-aligned boxes through their corners: Min and Max are compared or merged,
 * and FromMinMax turns a merged result back into centre and extents.
 */
#include "engine/physics/Bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::Contains(Vec3 p) const {
    const Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 aLo = Min(), aHi = Max(), bLo = other.Min(), bHi = other.Max();
    // The boxes must overlap on all three axes; faces that merely touch count as overlapping.
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
}

Vec3 Bounds::ClosestPoint(Vec3 p) const {
    return glm::clamp(p, Min(), Max());
}

// A default Bounds is the point at the origin, not an empty box, so growing one keeps the origin
// inside.
void Bounds::Encapsulate(Vec3 p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace engine
