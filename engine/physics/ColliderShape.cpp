/*
 * Turns the shape a collider describes into a scaled, usable one, and explains in words what is
 * wrong with it. Scaled replaces unusable values without reporting them, while Problems names
 * those replacements in its text, so a changed fallback has to be changed in both.
 */
#include "engine/physics/ColliderShape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SafeLength(float v) {
    // Infinity needs its own test, since max would let it through; the sign of a finite length is
    // dropped.
    if (!std::isfinite(v)) return ColliderShape::MinSize;
    return std::max(std::fabs(v), ColliderShape::MinSize);
}

Vec3 SafeVec(Vec3 v) {
    return {SafeLength(v.x), SafeLength(v.y), SafeLength(v.z)};
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool ColliderShape::SameMeshCounts(const ColliderShape& o) const {
    // Only the counts are compared, with a null list counting as empty; vertices that moved
    // without a change in number still match.
    const size_t nv = vertices ? vertices->size() : 0, nvo = o.vertices ? o.vertices->size() : 0;
    const size_t ni = indices ? indices->size() : 0, nio = o.indices ? o.indices->size() : 0;
    return nv == nvo && ni == nio;
}

std::string ColliderShape::Problems() const {
    std::string out;
    auto add = [&out](const std::string& s) {
        if (!out.empty()) out += "; ";
        out += s;
    };
    if (!Finite(center)) add("center is not finite (using 0,0,0)");
    switch (kind) {
        case Kind::Box:
            if (!Finite(size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f)
                add(fmt::format("size ({}, {}, {}) is not positive (clamped to >= {})", size.x, size.y, size.z,
                                MinSize));
            break;
        case Kind::Sphere:
        case Kind::Capsule:
            if (!std::isfinite(radius) || radius <= 0.0f)
                add(fmt::format("radius {} is not positive (clamped to >= {})", radius, MinSize));
            if (kind == Kind::Capsule) {
                if (!std::isfinite(height) || height < 0.0f)
                    add(fmt::format("height {} is negative (using 0)", height));
                if (direction < 0 || direction > 2)
                    add(fmt::format("direction {} is not 0, 1 or 2 (using 1)", direction));
            }
            break;
        case Kind::Mesh: {
            const size_t nv = vertices ? vertices->size() : 0;
            const size_t ni = indices ? indices->size() : 0;
            if (nv == 0) add("the mesh has no vertices (the collider collides with nothing)");
            if (ni % 3 != 0) add(fmt::format("{} indices is not a multiple of 3 (the rest is dropped)", ni));
            // Indices are counted, not triangles: two bad ones in the same triangle add 2.
            size_t bad = 0;
            if (indices)
                for (int i : *indices)
                    if (i < 0 || static_cast<size_t>(i) >= nv) ++bad;
            if (bad) add(fmt::format("{} indices are out of range (their triangles are dropped)", bad));
            if (!convex && nv > 0 && ni < 3)
                add("a non-convex mesh needs triangles (the collider collides with nothing)");
            break;
        }
    }
    return out;
}

ScaledShape ColliderShape::Scaled(Vec3 lossyScale) const {
    ScaledShape s;
    s.kind = kind;
    // One non-finite component replaces the scale by 1 on all three axes, not only on its own.
    const Vec3 scale = Finite(lossyScale) ? lossyScale : Vec3(1.0f);
    // Lengths use the absolute scale, but the offset and the mesh scale keep the sign, so a
    // mirrored object still mirrors its centre and its mesh.
    const Vec3 absScale = glm::abs(scale);
    s.offset = Finite(center) ? center * scale : Vec3(0.0f);
    switch (kind) {
        case Kind::Box: s.halfExtents = SafeVec(size * absScale) * 0.5f; break;
        case Kind::Sphere: s.radius = SafeLength(radius * std::max({absScale.x, absScale.y, absScale.z})); break;
        case Kind::Capsule: {
            const int axis = direction >= 0 && direction <= 2 ? direction : 1;
            const float along = absScale[axis];
            const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
            s.axis = axis;
            s.radius = SafeLength(radius * across);
            const float h = std::isfinite(height) ? std::max(0.0f, height) * along : 0.0f;
            // The caps are taken off the length, and max keeps a short capsule at zero, which
            // makes a sphere. Radius 0.5 and height 2 along Y with scale (1,3,2) give radius 1 and
            // h = 6, so halfSegment is 3 - 1 = 2.
            s.halfSegment = std::max(0.0f, h * 0.5f - s.radius);
            break;
        }
        case Kind::Mesh: s.scale = scale; break;
    }
    return s;
}

}  // namespace engine
