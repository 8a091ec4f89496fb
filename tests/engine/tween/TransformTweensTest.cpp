// Transform shortcuts: world and local moves, rotation modes, look-at, punches and shakes.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenShapes.h"
#include "engine/tween/Tweens.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Compares one component at a time with an absolute tolerance, so a failure names the axis, and
// the other axes are still checked because EXPECT does not return.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The child hangs under a parent moved to x = 10, so its world and local positions differ by 10 on
// x and a tween that writes the wrong space is caught. The members must stay in this order: the
// child needs the parent and t refers to the child, and C++ initialises them as declared.
class TransformTweensTest : public EngineFixture {
protected:
    SceneObject& parent = engine().CreateObject("Parent");
    SceneObject& child = engine().CreateObject("Child", &parent);
    Transform& t = child.GetTransform();
    TransformTweensTest() { parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f}); }
};

TEST_F(TransformTweensTest, WorldMovesWriteTheWorldPoseAndAxisMovesOnlyTheirAxis) {
    t.SetLocalPosition({1.0f, 2.0f, 3.0f});
    // World zero under a parent at x = 10 means local x = -10.
    DoMove(t, {0.0f, 0.0f, 0.0f}, 0.1f);
    Step(6);
    ExpectNear(t.Position(), {0.0f, 0.0f, 0.0f});
    ExpectNear(t.LocalPosition(), {-10.0f, 0.0f, 0.0f});
    // Both tweens run in the same six frames (0.1 s at 60 per second). Each writes a single
    // component, so x keeps the -10 left by the first move.
    DoLocalMoveY(t, 5.0f, 0.1f);
    DoScaleZ(t, 3.0f, 0.1f);
    Step(6);
    ExpectNear(t.LocalPosition(), {-10.0f, 5.0f, 0.0f});
    ExpectNear(t.LocalScale(), {1.0f, 1.0f, 3.0f});
}

struct RotateCase {
    RotateMode mode;
    // Euler degrees: the pose to reach in the Fast modes, the turn to add in the AxisAdd modes.
    Vec3 to;
    float halfwayYaw;  // Linear ease, Euler yaw in [0, 360) halfway through
    float endYaw;
};

class RotateModes : public TransformTweensTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, TurnTheWayTheModeSays) {
    const RotateCase& c = GetParam();
    t.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Linear ease makes the yaw after three of six frames exactly half of the turn.
    DoLocalRotate(t, c.to, 0.1f, c.mode).SetEase(Ease::Linear);
    Step(3);
    EXPECT_NEAR(math::WrapAngle360(t.LocalEulerAngles().y), c.halfwayYaw, 0.05f);
    Step(3);
    // Compared as an angle difference, so 359.99 and 0 count as neighbours.
    EXPECT_NEAR(math::DeltaAngle(t.LocalEulerAngles().y, c.endYaw), 0.0f, 0.05f);
}

// Fast goes from 0 to 270 by turning -90, so halfway is -45, or 315. FastBeyond360 takes the
// number as given: 270 passes 135, and 720 is two turns with 360, or 0, in the middle. The parent
// is not rotated, so the world-axis case reads as plain local yaw. The index in the name keeps the
// two FastBeyond360 rows apart, since gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(Table, RotateModes,
                         ::testing::Values(RotateCase{RotateMode::Fast, {0, 270, 0}, 315.0f, 270.0f},  // the short way
                                           RotateCase{RotateMode::FastBeyond360, {0, 270, 0}, 135.0f, 270.0f},
                                           RotateCase{RotateMode::FastBeyond360, {0, 720, 0}, 0.0f, 0.0f},
                                           RotateCase{RotateMode::LocalAxisAdd, {0, 360, 0}, 180.0f, 0.0f},
                                           RotateCase{RotateMode::WorldAxisAdd, {0, 90, 0}, 45.0f, 90.0f}),
                         [](const auto& p) { return EnumName(p.param.mode) + "_" + std::to_string(p.index); });

TEST_F(TransformTweensTest, AxisAddModesTurnAboutOwnOrWorldAxes) {
    // With this pitch its own up is at right angles to world up, so the two modes give different
    // results.
    t.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // looking straight down
    const Vec3 up = t.Up();
    const Vec3 forward = t.Forward();
    DoRotate(t, {0.0f, 180.0f, 0.0f}, 0.1f, RotateMode::LocalAxisAdd);
    Step(6);
    ExpectNear(t.Up(), up);  // turned about its own up
    ExpectNear(t.Forward(), -forward);
    // Starts from the pose the first turn left, while the checks below still compare with the axes
    // saved before both turns.
    DoRotate(t, {0.0f, 180.0f, 0.0f}, 0.1f, RotateMode::WorldAxisAdd);
    Step(6);
    ExpectNear(t.Forward(), -forward);  // turned about world up, which is its forward axis now
    ExpectNear(t.Up(), -up);
}

TEST_F(TransformTweensTest, LookAtEndsFacingThePoint) {
    // Placed at the world origin so that the direction to the point is plain +x; at the parent's x
    // = 10 it would be the opposite.
    t.SetPosition({0.0f, 0.0f, 0.0f});
    DoLookAt(t, {5.0f, 0.0f, 0.0f}, 0.1f);
    Step(6);
    ExpectNear(t.Forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(TransformTweensTest, PunchesSwingAndComeBackExactly) {
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The scale punch lasts three frames and the position punch six, so the loop below sees both
    // to their end.
    DoPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.05f, 10, 1.0f);
    DoPunchPosition(t, {0.0f, 0.0f, -0.2f}, 0.1f, 8, 0.0f);  // elasticity 0: never past the start
    float largest = 0.0f;
    for (int i = 0; i < 6; ++i) {
        Step(1);
        // Taken in every frame because the scale is back at 1 when the loop ends.
        largest = std::max(largest, std::fabs(t.LocalScale().x - 1.0f));
        EXPECT_LE(t.LocalPosition().z, 1e-6f);
    }
    // Whole frames can miss the peak of the swing, so this only asks for a clear movement, a tenth
    // of the 0.2 given.
    EXPECT_GT(largest, 0.02f);
    ExpectNear(t.LocalScale(), {1.0f, 1.0f, 1.0f}, 1e-6f);
    ExpectNear(t.LocalPosition(), {0.0f, 0.0f, 0.0f}, 1e-6f);
}

TEST(TweenShapes, PunchPeaksNearTheGivenSizeAndSwingsBackByElasticity) {
    const Vec3 p{1.0f, 0.0f, 0.0f};
    // The expected values lie on sin(11 pi t) times (1 - t). At t = 1/22 the sine is 1 and 21/22
    // remains; at 3/22 it is -1 and 19/22 remains, which elasticity 0.5 halves to about -0.432.
    EXPECT_NEAR(TweenShapes::Punch(p, 1.0f / 22.0f, 10, 1.0f).x, 1.0f - 1.0f / 22.0f, 1e-4f);  // first peak
    EXPECT_NEAR(TweenShapes::Punch(p, 3.0f / 22.0f, 10, 1.0f).x, -(1.0f - 3.0f / 22.0f), 1e-4f);
    EXPECT_NEAR(TweenShapes::Punch(p, 3.0f / 22.0f, 10, 0.5f).x, -0.5f * (1.0f - 3.0f / 22.0f), 1e-4f);
    // Compared exactly: no offset may be left at either end.
    EXPECT_EQ(TweenShapes::Punch(p, 0.0f, 10, 1.0f), math::Zero());
    EXPECT_EQ(TweenShapes::Punch(p, 1.0f, 10, 1.0f), math::Zero());
}

TEST(TweenShapes, ShakePointsFollowTheSeedStrengthAndFade) {
    // Two sources with equal seeds, because drawing from one source twice would continue its
    // sequence.
    RandomSource r1(7), r2(7);
    const auto a = TweenShapes::ShakePoints(r1, 0.5f, {1.0f, 2.0f, 0.0f}, 10, 0.0f, true);
    const auto b = TweenShapes::ShakePoints(r2, 0.5f, {1.0f, 2.0f, 0.0f}, 10, 0.0f, true);
    ASSERT_EQ(a.size(), 5u);  // vibrato x duration
    EXPECT_EQ(a, b);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].z, 0.0f);
        // The limit falls in equal parts from the full strength: for x it is 1.0 at i = 0 and 0.2
        // at i = 4, for y twice that.
        EXPECT_LE(std::fabs(a[i].x), 1.0f * (1.0f - i / 5.0f) + 1e-5f);
        EXPECT_LE(std::fabs(a[i].y), 2.0f * (1.0f - i / 5.0f) + 1e-5f);
        if (i > 0) {
            EXPECT_LT(math::Dot(a[i], a[i - 1]), 0.0f);  // randomness 0: straight back and forth
        }
    }
    EXPECT_EQ(TweenShapes::SampleShake(a, 1.0f), math::Zero());
    // Five points and the return to zero make six spans, so the first point is reached at 1/6.
    ExpectNear(TweenShapes::SampleShake(a, 1.0f / 6.0f), a[0], 1e-5f);
}

TEST_F(TransformTweensTest, ShakesAreRepeatableUnderTheSeedAndEndAtTheStart) {
    // Each run seeds the engine's source again and resets the position. Its 12 frames cover the
    // whole 0.2 s, so the first shake is over before the second run starts.
    auto run = [this] {
        engine().Random().Seed(42);
        t.SetLocalPosition({1.0f, 1.0f, 1.0f});
        DoShakePosition(t, 0.2f, 0.5f);
        std::vector<Vec3> path;
        for (int i = 0; i < 12; ++i) {
            Step(1);
            path.push_back(t.LocalPosition());
        }
        return path;
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    // Guards against a shake that never moves, which would pass the comparison of the two paths.
    EXPECT_NE(first[3], Vec3(1.0f));
    ExpectNear(first.back(), {1.0f, 1.0f, 1.0f}, 1e-6f);
}

}  // namespace
}  // namespace engine::test
