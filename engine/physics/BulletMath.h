/*
 * Converts vectors, rotations and poses in both directions between GLM and Bullet, and offers the
 * pose tests that need Bullet's own types. The functions are inline, so several sources can
 * include the header.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's. Internal to engine/physics (pulls in Bullet).

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine::bullet {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat ToQuat(const btQuaternion& q) {
    // The Quat constructor takes w first, while Bullet's takes it last; mixing up the order still
    // compiles but yields a wrong rotation.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 Position(const btTransform& t) {
    return ToVec(t.getOrigin());
}
inline Quat Rotation(const btTransform& t) {
    return ToQuat(t.getRotation());
}

inline bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
inline bool IsFinite(const btTransform& t) {
    const btMatrix3x3& b = t.getBasis();
    return IsFinite(t.getOrigin()) && IsFinite(b[0]) && IsFinite(b[1]) && IsFinite(b[2]);
}
/// Same pose within `eps` metres and roughly `eps` radians.
inline bool NearlyEqual(const btTransform& a, const btTransform& b, float eps = 1e-6f) {
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    // Basis rows are compared rather than quaternions, because q and -q are the same rotation with
    // different components.
    const btMatrix3x3& ma = a.getBasis();
    const btMatrix3x3& mb = b.getBasis();
    for (int i = 0; i < 3; ++i)
        if ((ma[i] - mb[i]).length2() > eps * eps) return false;
    return true;
}

}  // namespace engine::bullet
