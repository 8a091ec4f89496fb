/*
 * Computes rotations, vector moves and angle arithmetic in free functions that keep no state;
 * SmoothDamp carries its state in the caller's `velocity`. Several quaternion functions convert to
 * double, pass through NormalizeD, which turns unusable input into identity, and round back to
 * float at the end. Larger functions build on small ones: EulerAngles wraps through WrapAngle360
 * and Repeat, and both RotateTowards measure with Angle first. Many early returns catch input
 * without a usable direction, where a later division or cross product would break down.
 */
#include "engine/core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

/// Below this cos(pitch) the pitch is treated as exactly +-90 and the roll folded into the yaw, so that a pole
/// reads as (90, yaw, 0) and not as an arbitrary yaw/roll split of float noise (~1e-7 for a float quaternion).
/// Costs at most ~1e-4 degrees of accuracy for real pitches that close to the pole.
constexpr double kGimbalCos = 1e-6;

/// Above this dot product two unit quaternions are close enough for a linear blend.
constexpr double kSlerpLinearDot = 0.9995;

glm::dquat ToDouble(Quat q) {
    return {q.w, q.x, q.y, q.z};
}
Quat ToFloat(glm::dquat q) {
    return {static_cast<float>(q.w), static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z)};
}

/// Unit-length copy, or identity for a zero or non-finite quaternion.
glm::dquat NormalizeD(glm::dquat q) {
    const double len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written as a negated comparison so that a NaN length also ends in identity.
    if (!(len > 1e-30) || !std::isfinite(len)) return {1.0, 0.0, 0.0, 0.0};
    return {q.w / len, q.x / len, q.y / len, q.z / len};
}

/// Some unit vector at right angles to `v` (a non-zero vector).
Vec3 AnyPerpendicular(Vec3 v) {
    Vec3 axis = glm::cross(v, Up());
    // The limit scales with the length of `v`, so only its direction decides. For (0, 2, 0) the
    // cross with Up is zero, and the cross with Right gives (0, 0, -1) after normalising.
    if (SqrMagnitude(axis) < Epsilon * Epsilon * SqrMagnitude(v)) axis = glm::cross(v, Right());
    return glm::normalize(axis);
}

/// `v` turned by `radians` about the unit `axis`.
Vec3 RotateAbout(Vec3 v, Vec3 axis, float radians) {
    return glm::angleAxis(radians, axis) * v;
}

}  // namespace

// ---- Quaternions ----

Quat Euler(Vec3 deg) {
    const double hx = 0.5 * kDeg2Rad * deg.x;
    const double hy = 0.5 * kDeg2Rad * deg.y;
    const double hz = 0.5 * kDeg2Rad * deg.z;
    const glm::dquat qx{std::cos(hx), std::sin(hx), 0.0, 0.0};
    const glm::dquat qy{std::cos(hy), 0.0, std::sin(hy), 0.0};
    const glm::dquat qz{std::cos(hz), 0.0, 0.0, std::sin(hz)};
    // The rightmost factor acts first, so the order of this product is the Z, X, Y convention;
    // swapping factors changes every combined rotation. Euler(0, 90, 0) gives w = y = 0.7071,
    // since a quaternion holds half the angle.
    return ToFloat(qy * qx * qz);
}

Vec3 EulerAngles(Quat q) {
    const glm::dquat n = NormalizeD(ToDouble(q));
    const double w = n.w, x = n.x, y = n.y, z = n.z;
    // Rotation matrix entries m[row][col] with v' = M v; M = Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m21 = 2.0 * (y * z + w * x);
    // m12 = -sin(pitch), (m10, m11) = cos(pitch) * (sin(roll), cos(roll)).
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double roll = 0.0;
    double yaw = 0.0;
    if (cosPitch < kGimbalCos) {
        // With roll taken as 0, m00 is cos(yaw) and m20 is -sin(yaw). Euler(90, 50, 20) reads back
        // as (90, 30, 0), because at +90 the roll counts against the yaw.
        yaw = std::atan2(-m20, m00);
    } else {
        // Yaw is fitted to the matrix with the roll already removed, which stays accurate near the poles.
        roll = std::atan2(m10, m11);
        const double s = std::sin(roll), c = std::cos(roll);
        // The two arguments reduce to sin(yaw) and cos(yaw) without a cos(pitch) factor, so they
        // do not shrink as the pitch nears a pole.
        yaw = std::atan2(s * m21 - c * m20, c * m00 - s * m01);
    }
    return {WrapAngle360(static_cast<float>(pitch * kRad2Deg)), WrapAngle360(static_cast<float>(yaw * kRad2Deg)),
            WrapAngle360(static_cast<float>(roll * kRad2Deg))};
}

Quat AngleAxis(float deg, Vec3 axis) {
    const float len = Magnitude(axis);
    if (!(len > 0.0f)) return Identity();
    return glm::angleAxis(deg * Deg2Rad, axis / len);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = Normalized(forward);
    if (f == Zero()) return Identity();
    // This operand order gives +X for up = +Y and f = +Z; reversing it would mirror the basis,
    // which is then no rotation.
    const Vec3 right = glm::cross(up, f);
    // Also taken for a zero `up`: in both cases no sideways direction can be derived.
    if (SqrMagnitude(right) < Epsilon * Epsilon) return FromToRotation(Forward(), f);
    glm::mat3 basis;
    basis[0] = glm::normalize(right);
    // Replaces the given `up` by one at right angles to both other axes. It needs no normalising,
    // as f and basis[0] are perpendicular unit vectors.
    basis[1] = glm::cross(f, basis[0]);
    basis[2] = f;
    return Normalize(glm::quat_cast(basis));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (a == Zero() || b == Zero()) return Identity();
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite directions the cross product vanishes and s below nears 0, so a half turn about
    // some perpendicular axis is used instead.
    if (d <= -1.0f + 1e-6f) return glm::angleAxis(Pi, AnyPerpendicular(a));
    const Vec3 c = glm::cross(a, b);
    // By the half-angle identity s is 2 * cos(angle / 2), so w = s / 2 and c / s has length
    // sin(angle / 2), with no trigonometric call. At 90 degrees d = 0, s = 1.414 and w = 0.707.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return Normalize(Quat{0.5f * s, c.x / s, c.y / s, c.z / s});
}

Quat Inverse(Quat q) {
    // Divides the conjugate by the squared length, so `q` need not be unit length but must not be
    // zero.
    return glm::inverse(q);
}

Quat Normalize(Quat q) {
    return ToFloat(NormalizeD(ToDouble(q)));
}

float Angle(Quat a, Quat b) {
    const glm::dquat r = glm::conjugate(NormalizeD(ToDouble(a))) * NormalizeD(ToDouble(b));
    const double v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // v and |r.w| are the sine and cosine of half the angle. The absolute value makes q and -q
    // agree, and atan2 stays precise for tiny angles, where acos would not.
    return static_cast<float>(2.0 * std::atan2(v, std::fabs(r.w)) * kRad2Deg);
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test also protects the division below. With 90 degrees between them and maxDegrees
    // = 30, t is 1/3; a negative limit gives a negative t, which extrapolates away from `to`.
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    const glm::dquat qa = NormalizeD(ToDouble(a));
    glm::dquat qb = NormalizeD(ToDouble(b));
    double d = glm::dot(qa, qb);
    if (d < 0.0) {
        // Negating keeps the orientation but picks the shorter of the two arcs.
        qb = -qb;
        d = -d;
    }
    // Avoids dividing by a sinTheta near 0. A dot of 0.9995 means orientations about 3.6 degrees
    // apart, since theta is half the turn between them.
    if (d > kSlerpLinearDot) return ToFloat(NormalizeD(qa + (qb - qa) * static_cast<double>(t)));
    const double theta = std::acos(d);
    const double sinTheta = std::sin(theta);
    const double wa = std::sin((1.0 - t) * theta) / sinTheta;
    const double wb = std::sin(t * theta) / sinTheta;
    return ToFloat(NormalizeD(qa * wa + qb * wb));
}

Quat Lerp(Quat a, Quat b, float t) {
    const float k = Clamp01(t);
    const Quat nb = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(
        Quat{a.w + (nb.w - a.w) * k, a.x + (nb.x - a.x) * k, a.y + (nb.y - a.y) * k, a.z + (nb.z - a.z) * k});
}

// ---- Vectors ----

float Angle(Vec3 a, Vec3 b) {
    const glm::dvec3 da{a}, db{b};
    // atan2 of |cross| and dot keeps its precision near 0 and 180 (acos of the dot does not).
    return static_cast<float>(std::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db)) * kRad2Deg);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // The axis only picks the sign; the vectors are not projected onto its plane. Sign(0) is +1,
    // so exactly opposite vectors give +180.
    return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 diff = target - current;
    const float dist = Magnitude(diff);
    // A zero distance has to return here because diff / dist would be undefined. A negative
    // maxDelta falls through and moves away.
    if (dist == 0.0f || (maxDelta >= 0.0f && dist <= maxDelta)) return target;
    return current + diff / dist * maxDelta;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float curLen = Magnitude(current);
    const float tgtLen = Magnitude(target);
    if (curLen <= Epsilon || tgtLen <= Epsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vec3 curDir = current / curLen;
    const Vec3 tgtDir = target / tgtLen;
    const float newLen = MoveTowards(curLen, tgtLen, maxMagnitudeDelta);
    const float angle = Angle(curDir, tgtDir) * Deg2Rad;
    if (maxRadiansDelta >= angle) return tgtDir * newLen;
    // Turning away (negative delta) stops when pointing straight away from the target.
    const float step = std::max(maxRadiansDelta, angle - Pi);
    Vec3 axis = glm::cross(curDir, tgtDir);
    // Parallel or opposite directions define no turning plane, so an arbitrary perpendicular
    // serves as the axis.
    axis = SqrMagnitude(axis) < Epsilon * Epsilon ? AnyPerpendicular(curDir) : glm::normalize(axis);
    return Normalized(RotateAbout(curDir, axis, step)) * newLen;
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    const float k = Clamp01(t);
    const float lenA = Magnitude(a);
    const float lenB = Magnitude(b);
    if (lenA <= Epsilon || lenB <= Epsilon) return LerpUnclamped(a, b, k);
    const Vec3 dirA = a / lenA;
    const Vec3 dirB = b / lenB;
    const float angle = Angle(dirA, dirB) * Deg2Rad;
    const float len = LerpUnclamped(lenA, lenB, k);
    // Nearly equal directions give no reliable axis, and a straight blend is as good at that size.
    if (angle < Epsilon) return Normalized(LerpUnclamped(dirA, dirB, k)) * len;
    Vec3 axis = glm::cross(dirA, dirB);
    axis = SqrMagnitude(axis) < Epsilon * Epsilon ? AnyPerpendicular(dirA) : glm::normalize(axis);
    return Normalized(RotateAbout(dirA, axis, angle * k)) * len;
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    const float max = std::max(maxLength, 0.0f);
    const float sqr = SqrMagnitude(v);
    if (sqr <= max * max) return v;
    // A zero vector has already returned, so the root is positive here. A negative maxLength
    // counts as 0 and gives a zero vector.
    return v / std::sqrt(sqr) * max;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float sqr = SqrMagnitude(onNormal);
    if (sqr < Epsilon * Epsilon) return Zero();
    // Dividing by the squared length lets `onNormal` have any length: (3, 4, 0) on (0, 2, 0) gives
    // 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - Project(v, planeNormal);
}

// ---- Scalars ----

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = std::fmod(t, length);
    // fmod keeps the sign of `t`: Repeat(-30, 360) gets -30 and shifts it to 330.
    if (r < 0.0f) r += length;
    // fmod is exact, but adding `length` back can round up to `length` itself; -0 becomes +0.
    if (!(r < length) || r == 0.0f || !std::isfinite(r)) return 0.0f;
    return r;
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // Folds a sawtooth of twice the length around its middle: for t = 4 and length = 3, 3 - |4 -
    // 3| = 2.
    return length - std::fabs(Repeat(t, 2.0f * length) - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10, Repeat(-340, 360) is 20 and stays; from 10 to 350 it is 340 and becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float WrapAngle360(float deg) {
    constexpr float kSnap = 1e-4f;
    const float r = Repeat(deg, 360.0f);
    // Snaps both ends of the circle to 0, so that rounding noise around zero does not read as
    // almost 360.
    return (r < kSnap || r > 360.0f - kSnap) ? 0.0f : r;
}

float MoveTowards(float current, float target, float maxDelta) {
    // A negative maxDelta cannot pass this test, so the step below then leads away from the
    // target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The goal is current + delta and not `target`, so the move crosses the 0/360 seam: 350
    // towards 10 by 5 aims at 370 and gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    float k = Clamp01(t);
    k = k * k * (3.0f - 2.0f * k);
    return to * k + from * (1.0f - k);
}

// ---- Smoothing ----
// The spring is the closed-form critically damped one: omega = 2 / smoothTime, exp(-omega * dt) approximated by
// 1 / (1 + x + 0.48 x^2 + 0.235 x^3), which is accurate and stable for any step length.

namespace {
/// exp(-x) for the spring's step, x = omega * dt >= 0.
float SpringDecay(float x) {
    // At x = 1 this gives 1 / 2.715 = 0.3683, against exp(-1) = 0.3679.
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Leaves `velocity` untouched too, so a paused frame does not disturb the motion.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega * deltaTime);
    const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // A far target is replaced by a nearer one: with maxSpeed = 10, smoothTime = 0.5, current = 0
    // and target = 100, change is -5 and goal is 5.
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    // `temp` must be taken from the old velocity before this line overwrites it, as the position
    // below uses it too.
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Past the target means above it when rising and at or below it when falling. The result then
    // lands exactly on `target`, and clearing the velocity stops the next call from carrying on
    // beyond it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = SpringDecay(omega * deltaTime);
    const float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    // Limits the length of the whole offset, not each component, so the speed cap does not bend
    // the path.
    const Vec3 change = ClampMagnitude(current - target, maxChange);
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = goal + (change + temp) * decay;
    // A positive dot means the output lies beyond the target along the line from `current`, the
    // vector form of the scalar overshoot test.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine::math
