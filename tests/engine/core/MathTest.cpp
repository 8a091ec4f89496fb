/*
 * Checks the math functions for Euler angles, quaternions, vectors, scalars, smoothing and colours
 * against known values. Table-driven tests walk rows of inputs and expected results and name the
 * failing row in the message. Vectors are mostly compared by distance and rotations by the angle
 * between them, so rounding and the sign of a quaternion do not matter there. Exact comparison is
 * kept for results that must land on a value, such as a clamped end or the fallback for
 * zero-length input. The tests share no state, just the small helpers at the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/RandomSource.h"

namespace engine::math {
namespace {

// Prints six decimals, so two vectors that differ by less than that look the same in a failure
// message.
std::string Str(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The tolerance bounds the length of the difference, not each component. A NaN distance fails the
// <= test and so counts as a mismatch.
testing::AssertionResult VecNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    if (Distance(actual, expected) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << Str(actual) << " is not within " << tol << " of " << Str(expected);
}

// Compares orientations through Angle, which treats q and -q as equal, so a sign flip passes. The
// Euler angles in the message are for reading only.
testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolDegrees = 1e-3f) {
    const float angle = Angle(actual, expected);
    if (angle <= tolDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees; actual Euler "
                                       << Str(EulerAngles(actual)) << ", expected " << Str(EulerAngles(expected));
}

/// Each angle in [0, 360), never -0.
testing::AssertionResult CanonicalAngles(Vec3 e) {
    for (float a : {e.x, e.y, e.z}) {
        // Written as a negated range test so that NaN is rejected as well. The sign bit is looked
        // at separately because -0.0f >= 0.0f is true.
        if (!(a >= 0.0f && a < 360.0f) || std::signbit(a))
            return testing::AssertionFailure() << Str(e) << " has an angle outside [0, 360) or a -0";
    }
    return testing::AssertionSuccess();
}

// ---- Euler angles ----

TEST(MathEuler, AppliesRollThenPitchThenYaw) {
    // Single axes in this left-handed frame: yaw turns forward to the right, pitch looks down, roll tips up leftwards.
    EXPECT_TRUE(VecNear(Euler(0, 90, 0) * Forward(), Right()));
    EXPECT_TRUE(VecNear(Euler(90, 0, 0) * Forward(), Down()));
    EXPECT_TRUE(VecNear(Euler(0, 0, 90) * Right(), Up()));
    // Orders: pitch before yaw keeps a pitched-down forward pointing down; roll before yaw keeps a rolled right up.
    EXPECT_TRUE(VecNear(Euler(90, 90, 0) * Forward(), Down()));
    // With yaw first, right would turn to back, and the roll about the forward axis would leave it
    // there.
    EXPECT_TRUE(VecNear(Euler(0, 90, 90) * Right(), Up()));
    // The rightmost factor acts first: roll 40 about forward, then pitch 20 about right, then yaw
    // 30 about up.
    EXPECT_TRUE(
        SameRotation(Euler(20, 30, 40), AngleAxis(30, Up()) * AngleAxis(20, Right()) * AngleAxis(40, Forward())));
}

TEST(MathEuler, RoundTripsToCanonicalAngles) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    // Pins the exact triple that comes back, not just an equal rotation. Pitch 270 is the same
    // pole as -90, so the last row's roll of 45 is added to its yaw of 0 and returns as yaw 45.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, 270, 0}, {350, 270, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{360, -360, 720}, {0, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -0.00001f}, {0, 0, 0}},  // no 359.9999
        {{100, 0, 0}, {80, 180, 180}},   // pitch past the pole comes back as yaw and roll of 180
        {{89.9f, 30, 10}, {89.9f, 30, 10}},
        {{90, 30, 10}, {90, 20, 0}},    // gimbal: roll folds into yaw (yaw - roll)
        {{-90, 30, 10}, {270, 40, 0}},  // gimbal, other pole: yaw + roll
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.in));
        const Vec3 e = EulerAngles(Euler(c.in));
        EXPECT_TRUE(CanonicalAngles(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(DeltaAngle(c.out[i], e[i]), 0.0f, 2e-3f) << "axis " << i;
            // DeltaAngle sees 359.9999 and 0 as neighbours, and 359.9999 is also within the
            // canonical range, so expected zeros need this exact check.
            if (c.out[i] == 0.0f) {
                EXPECT_EQ(e[i], 0.0f) << "axis " << i << " should be exactly 0";
            }
        }
        EXPECT_TRUE(SameRotation(Euler(e), Euler(c.in)));
    }
}

TEST(MathEuler, NoisyPolesReadWithZeroRoll) {
    // Rotations built from float products land a hair off the pole; they still read as (pitch, yaw, 0).
    for (float yaw = 0.0f; yaw < 360.0f; yaw += 7.3f) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        // Pitching down by 90 tips the up vector onto the horizontal, where its heading is the
        // yaw: for yaw 90 it is about (1, 0, 0).
        const Vec3 up{std::sin(yaw * Deg2Rad), 0, std::cos(yaw * Deg2Rad)};
        const Vec3 down = EulerAngles(LookRotation(Down(), up));
        EXPECT_NEAR(DeltaAngle(down.x, 90), 0.0f, 1e-4f);
        EXPECT_NEAR(DeltaAngle(down.y, yaw), 0.0f, 1e-3f);
        EXPECT_EQ(down.z, 0.0f);
        // At this pole roll adds to yaw, so the 17 degrees of roll must come back as yaw + 17 with
        // roll 0.
        const Vec3 upward = EulerAngles(AngleAxis(yaw, Up()) * AngleAxis(-90, Right()) * AngleAxis(17, Forward()));
        EXPECT_NEAR(DeltaAngle(upward.x, 270), 0.0f, 1e-4f);
        EXPECT_NEAR(DeltaAngle(upward.y, yaw + 17), 0.0f, 1e-3f);
        EXPECT_EQ(upward.z, 0.0f);
    }
}

TEST(MathEuler, RoundTripsAnyRotationIncludingNearThePoles) {
    RandomSource random(7);
    for (int i = 0; i < 2000; ++i) {
        const Quat q = random.Rotation();
        const Vec3 e = EulerAngles(q);
        ASSERT_TRUE(CanonicalAngles(e));
        // Compares rotations and not angles, since several triples describe one orientation.
        // ASSERT ends the test at the first bad draw instead of reporting up to 2000 of them.
        ASSERT_TRUE(SameRotation(Euler(e), q, 2e-3f)) << "draw " << i;
    }
    // Approaches both poles from either side, down to 0.0001 degrees away, where the normal and
    // the pole handling meet.
    for (float pitch : {89.0f, 89.99f, 89.999f, 89.9999f, 90.0f, 90.0001f, 90.01f, -89.999f, -90.0f, -90.001f}) {
        for (float yaw : {0.0f, 37.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << "pitch " << pitch << " yaw " << yaw);
            // The roll of 73 is not zero, so a pole branch that dropped roll instead of folding it
            // into yaw would fail.
            const Quat q = Euler(pitch, yaw, 73.0f);
            const Vec3 e = EulerAngles(q);
            EXPECT_TRUE(CanonicalAngles(e));
            EXPECT_TRUE(SameRotation(Euler(e), q, 2e-3f));
        }
    }
}

TEST(MathEuler, BadQuaternionsGiveSafeAngles) {
    // Neither a zero nor a NaN quaternion can be normalised, so the result must be plain zeros and
    // not NaN angles.
    EXPECT_EQ(EulerAngles(Quat{0, 0, 0, 0}), Zero());
    EXPECT_EQ(EulerAngles(Quat{NAN, 0, 0, 0}), Zero());
    // A scaled quaternion is the same rotation.
    EXPECT_TRUE(VecNear(EulerAngles(Quat{2, 0, 0, 0} * Euler(10, 20, 30)), {10, 20, 30}, 1e-3f));
}

// ---- Quaternions ----

TEST(MathQuat, LookRotationOfTheAxes) {
    struct Case {
        Vec3 forward;
        Vec3 up;
        Vec3 euler;
    };
    // For forward with up to the right: a roll of 90 takes right to up and up to left, so bringing
    // up to the right takes a roll of 270.
    const Case cases[] = {
        {Forward(), Up(), {0, 0, 0}},      {Right(), Up(), {0, 90, 0}},  {Back(), Up(), {0, 180, 0}},
        {Left(), Up(), {0, 270, 0}},       {Up(), Up(), {270, 0, 0}},     // parallel to up: shortest turn from +Z
        {Down(), Up(), {90, 0, 0}},        {{0, 0, 5}, Up(), {0, 0, 0}},  // length does not matter
        {Forward(), Right(), {0, 0, 270}}, {Zero(), Up(), {0, 0, 0}},     // nothing to look along: identity
        {Right(), Zero(), {0, 90, 0}},                                    // no up: shortest turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.forward) + " up " + Str(c.up));
        const Quat q = LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, Euler(c.euler)));
        // A zero forward has no direction to compare with, so that row checks only the identity.
        if (Magnitude(c.forward) > 0) {
            EXPECT_TRUE(VecNear(q * Forward(), Normalized(c.forward)));
        }
    }
    // A slanted up is made orthogonal: the result's up lies in the plane of forward and the given up.
    const Quat q = LookRotation({1, 0, 1}, {0, 1, 1});
    EXPECT_TRUE(VecNear(q * Forward(), Normalized({1, 0, 1})));
    // The cross product is the normal of the plane through forward and the given up, so a dot of 0
    // puts the result's up in that plane. The next check rules out the up that points the opposite
    // way.
    EXPECT_NEAR(Dot(q * Up(), Cross(Vec3{1, 0, 1}, Vec3{0, 1, 1})), 0.0f, 1e-5f);
    EXPECT_GT(Dot(q * Up(), {0, 1, 1}), 0.0f);
}

TEST(MathQuat, FromToRotation) {
    // Opposite vectors have no single turning axis, and their cross product is zero; the last row
    // is almost opposite, where that product is tiny but not zero. The row with lengths 3 and 7
    // must need no turn.
    const std::pair<Vec3, Vec3> cases[] = {
        {Forward(), Right()},
        {Forward(), Back()},
        {Up(), Down()},
        {Right(), Left()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 3}, {0, 0, 7}},
        {{1, 1, 0}, {-1, -1.00001f, 0}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(Str(from) + " -> " + Str(to));
        const Quat q = FromToRotation(from, to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(q * Normalized(from), Normalized(to)));
        // An extra twist about the target direction would pass the previous check; only the
        // shortest turn has the same angle as the two vectors.
        EXPECT_NEAR(Angle(Identity(), q), Angle(from, to), 1e-2f);  // the shortest turn
    }
    // A zero vector on either side gives no direction to turn from or to, so the answer is the
    // identity.
    EXPECT_TRUE(SameRotation(FromToRotation(Zero(), Right()), Identity()));
    EXPECT_TRUE(SameRotation(FromToRotation(Right(), Zero()), Identity()));
}

TEST(MathQuat, AngleIsShortestAndIgnoresSign) {
    const Quat yaw90 = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(Identity(), yaw90), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Identity(), -yaw90), 90.0f, 1e-4f);  // -q is the same orientation
    EXPECT_NEAR(Angle(Identity(), Euler(0, 270, 0)), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Identity(), Euler(0, 180, 0)), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle(yaw90, yaw90), 0.0f, 1e-3f);
    // An arccosine of the dot product would fail here: half the angle is about 8.7e-5 rad, its
    // cosine is 1 - 3.8e-9, and a float rounds that to 1, giving 0 degrees.
    EXPECT_NEAR(Angle(Euler(0, 10, 0), Euler(0, 10.01f, 0)), 0.01f, 1e-3f);  // precise for small angles
}

TEST(MathQuat, RotateTowardsStepsAndClampsAtTarget) {
    const Quat target = Euler(0, 90, 0);
    EXPECT_NEAR(Angle(Identity(), RotateTowards(Identity(), target, 30)), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(RotateTowards(Identity(), target, 30), target), 60.0f, 1e-3f);
    // The step equals the 90 degrees left, and the target itself must come back, so an exact ==
    // test can detect arrival.
    EXPECT_EQ(RotateTowards(Identity(), target, 90), target);
    EXPECT_EQ(RotateTowards(Identity(), target, 500), target);  // no overshoot
    EXPECT_TRUE(SameRotation(RotateTowards(Identity(), target, 0), Identity()));
    EXPECT_EQ(RotateTowards(target, target, 5), target);
    // Goes the short way even when the target is given as its negative.
    EXPECT_TRUE(SameRotation(RotateTowards(Identity(), -target, 45), Euler(0, 45, 0)));
}

TEST(MathQuat, InterpolationClampsAndTakesTheShortPath) {
    // The arc runs from yaw 10 to yaw 110, so t = 0.5 gives 60 and the unclamped t = 1.5 gives 10
    // + 150 = 160, while the clamped versions stop at an end.
    const Quat a = Euler(0, 10, 0);
    const Quat b = Euler(0, 110, 0);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 1.5f), Euler(0, 160, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, a, 0.3f), a));
    // Needs a sign flip and a renormalise: halfway along the straight line between a and b the
    // length is only cos(25°), about 0.91.
    const Quat mid = Lerp(a, -b, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(mid, Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Lerp(a, b, 7.0f), b));
}

TEST(MathQuat, AxisAngleInverseNormalize) {
    // The axis has length 2 and must be normalised first; the zero axis in the next check has no
    // direction and gives the identity.
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 2, 0}), Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(AngleAxis(90, Zero()), Identity()));
    const Quat q = Euler(12, 34, 56);
    EXPECT_TRUE(SameRotation(q * Inverse(q), Identity()));
    EXPECT_TRUE(VecNear(Inverse(q) * (q * Vec3{1, 2, 3}), {1, 2, 3}));
    EXPECT_NEAR(glm::length(Normalize(Quat{0, 0, 3, 0})), 1.0f, 1e-6f);
    EXPECT_EQ(Normalize(Quat{0, 0, 0, 0}), Identity());
    // Yaw-only: zero x and z, renormalise.
    const Quat yawed = Euler(30, 50, 0);
    // The constructor takes w first, so this keeps w and y and drops the x and z parts.
    EXPECT_NEAR(EulerAngles(Normalize(Quat{yawed.w, 0, yawed.y, 0})).x, 0.0f, 1e-4f);
}

// ---- Vectors ----

TEST(MathVec, AnglesAndSignedAngles) {
    EXPECT_NEAR(Angle(Forward(), Right()), 90.0f, 1e-5f);
    EXPECT_NEAR(Angle(Forward(), Back()), 180.0f, 1e-5f);
    EXPECT_NEAR(Angle({0, 0, 2}, {0, 0, 9}), 0.0f, 1e-5f);
    EXPECT_EQ(Angle(Zero(), Right()), 0.0f);
    EXPECT_EQ(Angle(Zero(), Zero()), 0.0f);
    // 0.0001 rad is 0.0057296 degrees. The cosine of so small an angle rounds to 1 in a float, so
    // an arccosine would read 0.
    EXPECT_NEAR(Angle({1, 0, 0}, {1, 0.0001f, 0}), 0.0057296f, 1e-5f);
    struct Case {
        Vec3 from, to, axis;
        float expected;
    };
    // The sign follows the axis: swapping the vectors or flipping the axis negates the result. In
    // the 135 row, (1, 0, -1) lies 45 degrees beyond right.
    const Case cases[] = {
        {Forward(), Right(), Up(), 90},  // left-handed: turning right about +Y is positive
        {Right(), Forward(), Up(), -90},    {Forward(), Right(), Down(), -90}, {Forward(), Left(), Up(), -90},
        {Forward(), {1, 0, -1}, Up(), 135}, {Up(), Forward(), Right(), 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f) << Str(c.from) << " -> " << Str(c.to);
    }
}

TEST(MathVec, MoveAndRotateTowardsStopAtTarget) {
    EXPECT_TRUE(VecNear(MoveTowards(Zero(), {10, 0, 0}, 3), {3, 0, 0}));
    // (1, 2, 2) has length 3, so the step just reaches the target and must return it exactly.
    EXPECT_EQ(MoveTowards(Zero(), {1, 2, 2}, 3), Vec3(1, 2, 2));
    EXPECT_EQ(MoveTowards(Zero(), {1, 2, 2}, 100), Vec3(1, 2, 2));
    // With no distance left, dividing by it to get a direction would give NaN.
    EXPECT_EQ(MoveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0), Vec3(1, 1, 1));

    // A quarter turn in steps of 0.5 rad with the length going 1 -> 2 by 0.25 per step.
    Vec3 v = Forward();
    const Vec3 target = Right() * 2.0f;
    v = RotateTowards(v, target, 0.5f, 0.25f);
    EXPECT_NEAR(Angle(Forward(), v), 0.5f * Rad2Deg, 1e-3f);
    EXPECT_NEAR(Magnitude(v), 1.25f, 1e-5f);
    EXPECT_GT(v.x, 0.0f);
    // The turn of about 1.57 rad needs four steps of 0.5 and the length from 1 to 2 needs four of
    // 0.25, so the spare steps check that v stays at the target.
    for (int i = 0; i < 10; ++i) v = RotateTowards(v, target, 0.5f, 0.25f);
    EXPECT_TRUE(VecNear(v, target));
    // Opposite directions still turn (about some perpendicular axis).
    const Vec3 turned = RotateTowards(Forward(), Back(), 0.5f, 0);
    EXPECT_NEAR(Angle(Forward(), turned), 0.5f * Rad2Deg, 1e-3f);
    // Negative turn goes away but not past the opposite direction.
    EXPECT_NEAR(Angle(Right(), RotateTowards(Forward(), Right(), -10.0f, 0)), 180.0f, 1e-3f);
    // Zero on either side: moves straight by the magnitude delta.
    EXPECT_TRUE(VecNear(RotateTowards(Zero(), Right() * 4.0f, 1, 1), Right()));
}

TEST(MathVec, LengthsProjectionsAndReflection) {
    EXPECT_EQ(Normalized(Zero()), Zero());
    EXPECT_EQ(Normalized({1e-6f, 0, 0}), Zero());  // too short to have a direction
    EXPECT_TRUE(VecNear(Normalized({3, 0, 4}), {0.6f, 0, 0.8f}));
    // The length is 5, so a cap of 2.5 halves the vector. A cap of 10 leaves it as it is, and a
    // negative cap gives zero.
    EXPECT_TRUE(VecNear(ClampMagnitude({3, 0, 4}, 2.5f), {1.5f, 0, 2}));
    EXPECT_EQ(ClampMagnitude({3, 0, 4}, 10), Vec3(3, 0, 4));
    EXPECT_EQ(ClampMagnitude({3, 0, 4}, -1), Zero());
    // The axis is not unit length, so the projection must divide by its squared length: 15 / 25 *
    // 5 = 3.
    EXPECT_TRUE(VecNear(Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}));
    EXPECT_EQ(Project({2, 3, 4}, Zero()), Zero());
    EXPECT_TRUE(VecNear(ProjectOnPlane({2, 3, 4}, {0, 5, 0}), {2, 0, 4}));
    EXPECT_TRUE(VecNear(Reflect({1, -1, 0}, Up()), {1, 1, 0}));
    EXPECT_EQ(Scale({1, 2, 3}, {4, 5, 6}), Vec3(4, 10, 18));
    EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_FLOAT_EQ(SqrMagnitude({1, 2, 2}), 9.0f);
    EXPECT_EQ(Lerp(Zero(), {2, 4, 6}, 1.5f), Vec3(2, 4, 6));
    EXPECT_EQ(LerpUnclamped(Zero(), {2, 4, 6}, 1.5f), Vec3(3, 6, 9));
}

TEST(MathVec, SlerpBlendsDirectionAndLength) {
    // Angle and length are blended separately: 45 of 90 degrees, and 1.5 between lengths 1 and 2.
    // A straight line between the ends would miss both.
    const Vec3 half = Slerp(Forward(), Right() * 2.0f, 0.5f);
    EXPECT_NEAR(Angle(Forward(), half), 45.0f, 1e-3f);
    EXPECT_NEAR(Magnitude(half), 1.5f, 1e-5f);
    EXPECT_TRUE(VecNear(Slerp(Forward(), Right() * 2.0f, 3.0f), Right() * 2.0f));
    // Opposite directions leave the turning plane open, so only the angle is checked and not the
    // direction.
    EXPECT_NEAR(Angle(Forward(), Slerp(Forward(), Back(), 0.5f)), 90.0f, 1e-3f);
    EXPECT_TRUE(VecNear(Slerp(Zero(), Right() * 2.0f, 0.25f), {0.5f, 0, 0}));
}

// ---- Scalars ----

TEST(MathScalar, DeltaAngleWrapsIntoHalfOpenRange) {
    // The range is (-180, 180], so half a turn reads as +180 whichever way it is asked: 180 to 0
    // gives -180, which becomes 180. From 0 to 190 gives 190 - 360 = -170.
    const std::pair<std::pair<float, float>, float> cases[] = {
        {{0, 190}, -170}, {{0, 180}, 180}, {{180, 0}, 180}, {{0, -180}, 180}, {{10, 350}, -20},
        {{350, 10}, 20},  {{0, 540}, 180}, {{720, 0}, 0},   {{-30, 30}, 60},  {{0, -179.5f}, -179.5f},
    };
    for (const auto& [args, expected] : cases) {
        EXPECT_NEAR(DeltaAngle(args.first, args.second), expected, 1e-4f) << args.first << " -> " << args.second;
    }
    EXPECT_FLOAT_EQ(WrapAngle180(270), -90.0f);
    EXPECT_FLOAT_EQ(WrapAngle180(-180), 180.0f);
    EXPECT_EQ(WrapAngle360(-0.0f), 0.0f);
    // The comparison above also passes for -0, so the sign bit has to be tested on its own.
    EXPECT_FALSE(std::signbit(WrapAngle360(-0.0f)));
    // Adding 360 to -0.00001 rounds to 360 in a float, which lies outside [0, 360) and must fold
    // to 0.
    EXPECT_EQ(WrapAngle360(-0.00001f), 0.0f);
    EXPECT_FLOAT_EQ(WrapAngle360(-90), 270.0f);
}

TEST(MathScalar, RepeatAndPingPong) {
    // A negative input wraps upwards, as -1 over 3 gives 2. The -1e-8 row would round to 360, the
    // excluded end, so 0 is expected. A length of zero or less gives 0.
    const std::pair<std::pair<float, float>, float> repeats[] = {
        {{-1, 3}, 2},           {{-3, 3}, 0},       {{7.5f, 2.5f}, 0}, {{5, 3}, 2},
        {{-0.5f, 360}, 359.5f}, {{-1e-8f, 360}, 0}, {{2, 0}, 0},       {{2, -1}, 0},
    };
    for (const auto& [args, expected] : repeats) {
        const float r = Repeat(args.first, args.second);
        EXPECT_NEAR(r, expected, 1e-4f) << "Repeat(" << args.first << ", " << args.second << ")";
        // The upper bound makes sense for a positive length only; for lengths 0 and -1 the result
        // 0 is not below the length.
        if (args.second > 0) {
            EXPECT_LT(r, args.second);
        }
        EXPECT_GE(r, 0.0f);
    }
    // The usual remainder arithmetic would give NaN for an infinite input.
    EXPECT_EQ(Repeat(INFINITY, 3), 0.0f);
    // The wave climbs from 0 to 2 and falls back, with a period of 4: 3 is one past the peak, 5 is
    // one into the next climb, and -1 mirrors 1.
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(PingPong(5, 2), 1.0f);
    EXPECT_FLOAT_EQ(PingPong(-1, 2), 1.0f);
    EXPECT_FLOAT_EQ(PingPong(2, 2), 2.0f);
    EXPECT_FLOAT_EQ(PingPong(4, 2), 0.0f);
}

TEST(MathScalar, TowardsAndAngleInterpolation) {
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // Goes the short way, 20 degrees upwards through 0. A step of 30 covers that, and the next
    // check wants the target as given, 10 and not 370.
    EXPECT_EQ(MoveTowardsAngle(350, 10, 5), 355.0f);
    EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_EQ(MoveTowardsAngle(10, 350, 5), 5.0f);
    // The result is not wrapped: 350 + 0.5 * 20 = 360. In the other direction it is 10 - 10 = 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(LerpAngle(0, 90, 2.0f), 90.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_EQ(InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(InverseLerp(2, 4, 9), 1.0f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25. Equal ends would divide by zero, so
    // they give 0.
    EXPECT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(SmoothStep(2, 4, 0), 2.0f);
    EXPECT_EQ(SmoothStep(2, 4, 1), 4.0f);
    EXPECT_EQ(SmoothStep(2, 4, 0.5f), 3.0f);
    // 3t² - 2t³ at t = 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(SmoothStep(0, 1, 0.25f), 0.15625f);
    EXPECT_EQ(SmoothStep(2, 4, 9), 4.0f);
}

TEST(MathScalar, ApproximatelyAndSign) {
    // The tolerance grows with the values: 0.5 apart counts as equal at a million, and 1e-5 apart
    // does not at 1. Near zero a small fixed tolerance takes over, as the 0.0f rows show.
    const std::tuple<float, float, bool> cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 1e-7f, true},        {0.0f, 1e-5f, false},
        {1e6f, 1e6f + 0.5f, true},  {1e6f, 1e6f + 2.0f, false}, {-2.0f, -2.0000001f, true}, {0.1f + 0.2f, 0.3f, true},
    };
    for (const auto& [a, b, expected] : cases) EXPECT_EQ(Approximately(a, b), expected) << a << " vs " << b;
    // Zero of either sign counts as positive, so Sign returns 1 or -1 here and not 0.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_GT(SmallestFloat, 0.0f);
    // Halving it underflows to zero, so no smaller positive float is left.
    EXPECT_EQ(SmallestFloat / 2.0f, 0.0f);
}

// ---- Smoothing ----

TEST(MathSmoothDamp, ReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, startVelocity, smoothTime, dt;
    };
    const Case cases[] = {
        {0, 10, 0, 0.3f, 1.0f / 60}, {10, -5, 0, 0.1f, 1.0f / 30}, {0, 1, 50, 0.3f, 1.0f / 60},  // flung at it
        {0, 1, 0, 0.3f, 0.5f},                                                                   // long frames
        {0, 1, 0, 0.0f, 1.0f / 60},                                                              // no smoothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " v0 " << c.startVelocity);
        float x = c.from;
        float velocity = c.startVelocity;
        // Lets one pair of checks serve both directions. Going from 10 to -5 it is -1, so an x of
        // -5.1 gives (-0.1) * (-1) = 0.1 and is reported as an overshoot.
        const float dir = Sign(c.to - c.from);
        float previous = x;
        for (int i = 0; i < 600; ++i) {
            // Updates velocity through its argument, so the same variable must be passed in again
            // at each step.
            x = SmoothDamp(x, c.to, velocity, c.smoothTime, Infinity, c.dt);
            ASSERT_LE((x - c.to) * dir, 0.0f) << "overshot at step " << i;
            ASSERT_GE((x - previous) * dir, 0.0f) << "went back at step " << i;
            previous = x;
        }
        EXPECT_NEAR(x, c.to, 1e-4f);
        EXPECT_NEAR(velocity, 0.0f, 1e-3f);
    }
}

TEST(MathSmoothDamp, MaxSpeedSlowsAndZeroStepHolds) {
    // Each motion keeps its own velocity; sharing one would mix the capped run with the uncapped
    // one.
    float vFast = 0, vSlow = 0;
    float fast = 0, slow = 0;
    for (int i = 0; i < 30; ++i) {
        fast = SmoothDamp(fast, 100.0f, vFast, 0.5f, Infinity, 1.0f / 60);
        slow = SmoothDamp(slow, 100.0f, vSlow, 0.5f, 5.0f, 1.0f / 60);
    }
    EXPECT_LT(slow, fast);
    EXPECT_LT(slow, 0.5f * 2 * 5.0f);  // never faster than twice the cap over half a second
    float v = 3.0f;
    // A zero time step must return the current value and keep the velocity at 3, where deriving a
    // velocity from the move would divide by zero.
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.3f, Infinity, 0.0f), 1.0f);
    EXPECT_EQ(v, 3.0f);
}

TEST(MathSmoothDamp, VectorReachesTargetWithoutOvershoot) {
    const Vec3 target{3, -4, 12};
    Vec3 p = Zero();
    Vec3 velocity{-20, 30, 0};  // moving away at first
    for (int i = 0; i < 600; ++i) {
        p = SmoothDamp(p, target, velocity, 0.25f, Infinity, 1.0f / 60);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    EXPECT_TRUE(VecNear(p, target, 1e-3f));
    EXPECT_TRUE(VecNear(velocity, Zero(), 1e-2f));
    // Straight approach never passes the target.
    p = Zero();
    // Starts at speed 100 with the target just 1 unit ahead, so an unchecked step of 1/60 s could
    // fly past it.
    velocity = Vec3{0, 0, 100};
    for (int i = 0; i < 120; ++i) {
        p = SmoothDamp(p, Forward(), velocity, 0.3f, Infinity, 1.0f / 60);
        ASSERT_LE(p.z, 1.0f) << "overshot at step " << i;
    }
}

// ---- Color ----

TEST(MathColor, ParsesHexAndBlends) {
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red);
    // The last two digits are alpha: hex 80 is 128, and 128 / 255 is a little over one half.
    EXPECT_EQ(Color::FromHex("#ff000080"), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(Color::FromHex("#00000000"), Color::Clear);
    // Covers a missing #, digit counts other than six or eight, and letters that are not hex. The
    // last entry has the right length but contains a space.
    for (const char* bad : {"", "#", "FF0000", "#FF000", "#FF00000", "#GG0000", "#FF0000FF00", "#ff 000"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
    // Alpha is left out, and the result must be fully opaque.
    EXPECT_EQ(Color::FromRgba32(255, 0, 255), (Color{1, 0, 1, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 4.0f), Color::White);
    EXPECT_EQ(Color::Red.WithAlpha(0.5f), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(Color{}, Color::White);
}

}  // namespace
}  // namespace engine::math
