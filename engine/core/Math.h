#pragma once
// Math helpers of the game and the engine, over GLM.
//
// Conventions, fixed for the whole game:
// - +X right, +Y up, +Z forward (left-handed); a positive yaw turns +Z towards +X, a positive pitch looks down.
// - Angles are degrees at every function here (the one exception says so in its parameter name).
// - Euler angles (x = pitch, y = yaw, z = roll) apply Z first, then X, then Y: q = qY * qX * qZ.
// - Quaternions are glm::quat, constructed as Quat(w, x, y, z). Rotate a vector with `q * v`.
// Trap: glm's default constructors leave vectors and quaternions uninitialised; use Zero() / Identity().
//
// Sections: types and constants; quaternions; vectors; scalars; smoothing.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

// ---- Types and constants ----

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
/// Tolerance for "this vector is zero" and "these directions are parallel" decisions.
inline constexpr float Epsilon = 1e-5f;
/// The float machine epsilon (distance from 1 to the next float).
inline constexpr float FloatEpsilon = FLT_EPSILON;
/// The smallest positive (denormal) float.
inline constexpr float SmallestFloat = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline Vec3 Zero() {
    return {0.0f, 0.0f, 0.0f};
}
inline Vec3 One() {
    return {1.0f, 1.0f, 1.0f};
}
inline Vec3 Up() {
    return {0.0f, 1.0f, 0.0f};
}
inline Vec3 Down() {
    return {0.0f, -1.0f, 0.0f};
}
inline Vec3 Forward() {
    return {0.0f, 0.0f, 1.0f};
}
inline Vec3 Back() {
    return {0.0f, 0.0f, -1.0f};
}
inline Vec3 Right() {
    return {1.0f, 0.0f, 0.0f};
}
inline Vec3 Left() {
    return {-1.0f, 0.0f, 0.0f};
}
inline Quat Identity() {
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

// ---- Quaternions ----

/// The rotation that applies roll `deg.z` about Z, then pitch `deg.x` about X, then yaw `deg.y` about Y.
Quat Euler(Vec3 deg);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}
/// Inverse of Euler: each angle in [0, 360) (never -0 or 360). Pitch comes out in [0, 90] or [270, 360).
/// At pitch +-90 yaw and roll share one axis: the whole turn goes to yaw and roll is 0.
Vec3 EulerAngles(Quat q);
/// Rotation of `deg` about `axis` (any length; a zero axis gives identity).
Quat AngleAxis(float deg, Vec3 axis);
/// The rotation whose +Z points along `forward` and whose +Y leans towards `up`. A zero forward gives identity;
/// a forward parallel to `up` gives the shortest turn from +Z to `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = Up());
/// The shortest rotation taking the direction `from` to the direction `to` (zero vectors give identity).
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Inverse(Quat q);
/// Unit-length copy; a zero (or non-finite) quaternion gives identity.
Quat Normalize(Quat q);
inline float Dot(Quat a, Quat b) {
    return glm::dot(a, b);
}
/// Angle between two orientations in degrees, [0, 180]; q and -q are the same orientation.
float Angle(Quat a, Quat b);
/// Turns `from` towards `to` by at most `maxDegrees` (never past `to`; negative turns away).
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
/// Component interpolation along the shorter arc, normalised; t clamped to [0, 1]. Cheaper than Slerp.
Quat Lerp(Quat a, Quat b, float t);

// ---- Vectors ----

inline float Dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
inline Vec3 Scale(Vec3 a, Vec3 b) {
    return a * b;
}
inline float SqrMagnitude(Vec3 v) {
    return glm::dot(v, v);
}
inline float Magnitude(Vec3 v) {
    return std::sqrt(SqrMagnitude(v));
}
inline float Distance(Vec3 a, Vec3 b) {
    return Magnitude(b - a);
}
/// Unit-length copy; vectors shorter than Epsilon give zero.
inline Vec3 Normalized(Vec3 v) {
    const float len = Magnitude(v);
    return len > Epsilon ? v / len : Zero();
}
/// Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
float Angle(Vec3 a, Vec3 b);
/// Angle from `from` to `to` in degrees, [-180, 180], positive when turning clockwise seen from the tip of `axis`
/// (left-handed: from +Z to +X about +Y is +90).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Moves `current` straight towards `target` by at most `maxDelta` units (never past it).
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Turns the direction of `current` towards `target` by at most `maxRadiansDelta` radians and moves its length
/// towards the length of `target` by at most `maxMagnitudeDelta`. A zero vector on either side moves straight.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta);
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}
/// Interpolates direction along the arc and length linearly; t clamped to [0, 1].
Vec3 Slerp(Vec3 a, Vec3 b, float t);
/// Copy no longer than `maxLength`.
Vec3 ClampMagnitude(Vec3 v, float maxLength);
/// Component of `v` along `onNormal` (any length; a zero normal gives zero).
Vec3 Project(Vec3 v, Vec3 onNormal);
/// `v` with its component along `planeNormal` removed.
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
/// Mirror of `direction` off a surface with unit `normal`.
inline Vec3 Reflect(Vec3 direction, Vec3 normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

// ---- Scalars ----

inline float Clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
inline int Clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where `v` lies between `a` and `b`, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
/// +1 for zero and positive values (also -0), -1 for negative ones.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
/// True when a and b differ by less than max(1e-6 * max(|a|, |b|), 8 * FloatEpsilon).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * FloatEpsilon);
}
/// Wraps `t` into [0, length) (negative values too). A length <= 0 gives 0.
float Repeat(float t, float length);
/// Goes 0 -> length -> 0 as t grows, period 2 * length. A length <= 0 gives 0.
float PingPong(float t, float length);
/// Shortest turn in degrees from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
/// An angle in degrees wrapped into (-180, 180].
inline float WrapAngle180(float deg) {
    return DeltaAngle(0.0f, deg);
}
/// An angle in degrees wrapped into [0, 360) (never -0 or 360; values within 1e-4 of 360 become 0).
float WrapAngle360(float deg);
/// Moves `current` towards `target` by at most `maxDelta` (never past it; a negative delta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// MoveTowards for angles in degrees, the shorter way round. Returns `target` as given once within reach.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Lerp for angles in degrees, the shorter way round; t clamped. The result is not wrapped (350 -> 10 at 0.5 = 360).
float LerpAngle(float a, float b, float t);
/// Eases from `from` to `to` with zero slope at both ends (3t^2 - 2t^3); t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// ---- Smoothing ----

/// Critically damped spring towards `target`: never overshoots it. `velocity` carries state between calls (units per
/// second; start at 0). `smoothTime`: seconds to roughly reach the target [>= 0.0001]. `maxSpeed` caps the distance
/// taken into account to maxSpeed * smoothTime. `deltaTime` in seconds; <= 0 returns `current` unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace math
}  // namespace engine
