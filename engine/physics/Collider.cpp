/*
 * Connects a collider to the simulation and answers geometric questions about it. Enabling
 * registers it with the physics system; disabling or destroying it unregisters it through proxy_.
 * Bounds, ClosestPoint and WorldCenter don't ask the simulation: they take Shape from the derived
 * class, scale it by the current transform and compute in world space, so they need no proxy and
 * follow transform changes at once. AttachedRigidbody differs: it prefers the simulation's answer
 * and searches the hierarchy only without a proxy.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <limits>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

REFLECT_COMPONENT(Collider, FIELDS(isTrigger, friction, bounciness));

namespace {

// Incremented before use, so serials start at 1. The counter is not synchronised, so colliders
// must not be created on several threads at once.
uint64_t g_nextSerial = 0;

/// Nearest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // The dot products test p against corners and edges before the face is left as the last case;
    // the order matters, as later tests rely on earlier ones having failed. With a = (0,0,0), b =
    // (4,0,0), c = (0,4,0) and p = (1,-2,3), d1 is 4, d3 is -12 and vc is -128, so edge ab is
    // chosen at 4 / 16 and the result is (1,0,0).
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the weights of a, b and c before normalising; dividing by their sum makes
    // them add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule no longer than its two caps has both segment ends in one point, and the division
    // below would be 0 / 0.
    if (len2 <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

Vec3 Axis(int axis) {
    Vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

}  // namespace

Collider::Collider() : serial_(++g_nextSerial) {}

Collider::~Collider() {
    // Normally gone already (OnDisable); this covers teardown paths that skip it.
    if (proxy_) proxy_->world->System().Unregister(*this, false);
}

void Collider::OnEnable() {
    GetEngine().Module<PhysicsSystem>().Register(*this);
}

void Collider::OnDisable() {
    if (proxy_) proxy_->world->System().Unregister(*this, true);
}

ScaledShape Collider::CurrentScaledShape() const {
    return Shape().Scaled(GetTransform().LossyScale());
}

Vec3 Collider::WorldCenter() const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * CurrentScaledShape().offset;
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (proxy_) {
        proxy_->world->Flush();
        return proxy_->body ? proxy_->body->rigidbody : nullptr;
    }
    return GetComponentInParent<Rigidbody>();
}

::engine::Bounds Collider::Bounds() const {
    const Transform& t = GetTransform();
    const ColliderShape shape = Shape();
    const ScaledShape s = shape.Scaled(t.LossyScale());
    const Quat r = t.Rotation();
    const Vec3 c = t.Position() + r * s.offset;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::mat3 m = glm::mat3_cast(r);
            Vec3 e(0.0f);
            // Each rotated box axis adds its absolute reach along the world axes. Half extents of
            // 1 turned 45 degrees about Y give 0.707 + 0.707 = 1.414 on x and z, and stay 1 on y.
            for (int i = 0; i < 3; ++i) e += glm::abs(m[i]) * s.halfExtents[i];
            return {c, e};
        }
        case ColliderShape::Kind::Sphere: return {c, Vec3(s.radius)};
        case ColliderShape::Kind::Capsule: {
            // The segment's reach differs per world axis, while the caps add the radius equally on
            // all three.
            const Vec3 half = glm::abs(r * Axis(s.axis)) * s.halfSegment;
            return {c, half + Vec3(s.radius)};
        }
        case ColliderShape::Kind::Mesh: {
            if (!shape.vertices || shape.vertices->empty()) return {t.Position(), Vec3(0.0f)};
            // The full matrix is applied to the raw vertices, so s.scale must not be applied as
            // well.
            const Mat4 m = t.LocalToWorld();
            Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (const Vec3& v : *shape.vertices) {
                const Vec3 w(m * Vec4(v, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return ::engine::Bounds::FromMinMax(lo, hi);
        }
    }
    return {c, Vec3(0.0f)};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Transform& t = GetTransform();
    const ColliderShape shape = Shape();
    const ScaledShape s = shape.Scaled(t.LossyScale());
    const Quat r = t.Rotation();
    const Vec3 c = t.Position() + r * s.offset;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // In the box's own frame the nearest point is a clamp per axis, which leaves an inside
            // point where it is.
            const Vec3 local = math::Inverse(r) * (point - c);
            return c + r * glm::clamp(local, -s.halfExtents, s.halfExtents);
        }
        case ColliderShape::Kind::Sphere: {
            const Vec3 d = point - c;
            const float len = math::Magnitude(d);
            // Returning the point early also covers one at the centre, where len is zero and the
            // division would fail.
            return len <= s.radius ? point : c + d * (s.radius / len);
        }
        case ColliderShape::Kind::Capsule: {
            const Vec3 axis = r * Axis(s.axis) * s.halfSegment;
            const Vec3 q = ClosestOnSegment(point, c - axis, c + axis);
            const Vec3 d = point - q;
            const float len = math::Magnitude(d);
            return len <= s.radius ? point : q + d * (s.radius / len);
        }
        case ColliderShape::Kind::Mesh: {
            if (!shape.vertices || !shape.indices || shape.vertices->empty()) return t.Position();
            const Mat4 m = t.LocalToWorld();
            const std::vector<Vec3>& verts = *shape.vertices;
            const std::vector<int>& idx = *shape.indices;
            const int n = static_cast<int>(verts.size());
            auto world = [&](int i) { return Vec3(m * Vec4(verts[i], 1.0f)); };
            Vec3 best = world(0);
            float bestD2 = math::SqrMagnitude(best - point);
            // Only a convex mesh can report an inside point; one triangle with the point on its
            // outer side is enough to rule it out.
            bool inside = shape.convex;
            Vec3 centroid(0.0f);
            for (int i = 0; i < n; ++i) centroid += world(i);
            centroid /= static_cast<float>(n);
            for (size_t k = 0; k + 2 < idx.size(); k += 3) {
                const int i0 = idx[k], i1 = idx[k + 1], i2 = idx[k + 2];
                // A triangle with an out-of-range index is skipped, as world would read outside
                // the vertex list.
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
                const Vec3 a = world(i0), b = world(i1), cc = world(i2);
                const Vec3 q = ClosestOnTriangle(point, a, b, cc);
                const float d2 = math::SqrMagnitude(q - point);
                if (d2 < bestD2) {
                    bestD2 = d2;
                    best = q;
                }
                if (inside) {
                    // Outward normal: away from the centroid (the hull is convex, any winding).
                    Vec3 normal = math::Cross(b - a, cc - a);
                    if (math::Dot(normal, a - centroid) < 0.0f) normal = -normal;
                    if (math::Dot(normal, point - a) > 0.0f) inside = false;
                }
            }
            return inside && idx.size() >= 3 ? point : best;
        }
    }
    return c;
}

}  // namespace engine
