// The older slide's lanes: swipes and the slider move the chute's control points a step at a time and snap them
// into a lane past its limit; the follow camera's orbit and its height that stops growing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Screen.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Slider.h"
#include "game/story/older/DragFingerMove.h"
#include "game/story/older/MovePlayerWithSlider.h"
#include "game/story/older/SmoothFollowWithOrbit.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Vec3;

/// A chute of two control points starting at z -49, y 0 (world = local: the parent sits at the origin).
constexpr const char* kChuteScene = R"({ "objects": [
  { "name": "Chute", "children": [
      { "name": "P0", "transform": { "position": [1, 0, -49] } },
      { "name": "P1", "transform": { "position": [2, 0, -49] } } ] },
  { "name": "Left", "children": [ { "name": "L0", "transform": { "position": [1, 1, -47.5] } },
                                  { "name": "L1", "transform": { "position": [2, 1, -47.5] } } ] },
  { "name": "Right", "children": [ { "name": "R0", "transform": { "position": [1, 1, -50.5] } },
                                   { "name": "R1", "transform": { "position": [2, 1, -50.5] } } ] },
  { "name": "Slider", "components": [ { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5 } ] },
  { "name": "Lanes", "components": [
      { "type": "DragFingerMove", "splineParent": "@/Chute" },
      { "type": "MovePlayerWithSlider", "splineParent": "@/Chute", "leftsplineParent": "@/Left",
        "rightsplineParent": "@/Right", "slider": "@/Slider:Slider" } ] } ] })";

// Euler angles can read a bank of -30 back as 330; wrapping returns -30, so the result compares
// directly with the signed banks of the swipe table.
float Bank(engine::Transform& point) {
    return engine::math::WrapAngle180(point.EulerAngles().x);
}

// Both lane controls act on the same two points, but each keeps its own currentPath, so a test
// sets and reads the lane on the control it drives.
class SlideLanesTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        // Swipes are polled per physics step: two steps a frame, so that no one-frame touch phase falls between steps.
        engine::Time::SetFixedDeltaTime(static_cast<float>(kFrame / 2));
        LoadScene(kChuteScene);
        Step();  // the lane controls note the starting positions
    }
    engine::Transform& Point(int i) { return Object(i == 0 ? "/Chute/P0" : "/Chute/P1").GetTransform(); }
    DragFingerMove& Swipes() { return Get<DragFingerMove>("/Lanes"); }
    MovePlayerWithSlider& Slider() { return Get<MovePlayerWithSlider>("/Lanes"); }
    // Moves both points, not only the first, to z and back to y 0. Each keeps its x and its
    // rotation, so an earlier bank or sideways step stays until something else clears it.
    void PlaceFirstPointAt(float z) {
        for (int i = 0; i < 2; ++i) Point(i).SetPosition({Point(i).Position().x, 0.0f, z});
    }
    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
    // Spreads one finger's press, move and release over separate frames, so that the physics-step
    // poll meets each phase in turn. The two frames after the release let the finished drag be
    // handled before the caller checks the points.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        Input().PointerDown(0, from);
        Step();
        Input().PointerMove(0, to);
        Step();
        Input().PointerUp(0, to);
        Step(2);
    }
};

// Each row puts the points and the lane in place directly, so no row depends on where the last one
// ended. The rows bracket the lane limits: from the left lane a right swipe at z -49.5 returns to
// the centre, while at -50.0 it only steps.
TEST_F(SlideLanesTest, SwipeTableMovesThePointsAndChangesTheLane) {
    enum Result { Reset, Lane, Step, Nothing };
    struct Case {
        MovementPath from;
        SwipeSide side;
        float z;
        MovementPath to;
        Result result;
        float dy, dz, bank;  // Step: the change; Lane: the bank
    };
    using enum MovementPath;
    constexpr SwipeSide R = SwipeSide::Right, L = SwipeSide::Left;
    // For example, the centre lane's right swipe at z -49.6 is a Step: the points end at z -49.6 +
    // 0.8 = -48.8 and y 0.5 with a bank of -10, still in the centre lane.
    const Case cases[] = {
        {LEFT, R, -49.5f, CENTER, Reset, 0, 0, 0},          {LEFT, R, -50.0f, LEFT, Step, -0.5f, 0.8f, -10},
        {CENTER, R, -48.8f, RIGHT, Lane, 0, 0, -30},        {CENTER, R, -49.6f, CENTER, Step, 0.5f, 0.8f, -10},
        {RIGHT, R, -49.0f, RIGHT, Nothing, 0, 0, 0},        {RIGHT, L, -49.6f, CENTER, Reset, 0, 0, 0},
        {RIGHT, L, -49.0f, RIGHT, Step, -0.5f, -0.8f, 10},  {CENTER, L, -49.0f, LEFT, Lane, 0, 0, 30},
        {CENTER, L, -48.5f, CENTER, Step, 0.5f, -0.8f, 10}, {LEFT, L, -49.0f, LEFT, Nothing, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string label = "from lane " + std::to_string(static_cast<int>(c.from)) + " swipe " +
                                  (c.side == R ? "right" : "left") + " at z " + std::to_string(c.z);
        PlaceFirstPointAt(c.z);
        Swipes().currentPath = c.from;
        Swipes().Swipe(c.side);
        EXPECT_EQ(Swipes().currentPath, c.to) << label;
        for (int i = 0; i < 2; ++i) {
            const Vec3 p = Point(i).Position();
            EXPECT_FLOAT_EQ(p.x, i + 1.0f) << label << ": x is kept";
            switch (c.result) {
                case Reset:
                    EXPECT_NEAR(p.z, -49.0f, 1e-4f) << label;
                    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << label;
                    break;
                case Lane:
                    // Both outer lanes share this z and height, so the sign of the bank, -30 for
                    // right and 30 for left, is what tells them apart on the points.
                    EXPECT_NEAR(p.z, DragFingerMove::kLaneZ, 1e-4f) << label;
                    EXPECT_NEAR(p.y, 1.2f, 1e-4f) << label;
                    break;
                case Step:
                    EXPECT_NEAR(p.z, c.z + c.dz, 1e-4f) << label;
                    EXPECT_NEAR(p.y, c.dy, 1e-4f) << label;
                    break;
                case Nothing:
                    EXPECT_NEAR(p.z, c.z, 1e-4f) << label;
                    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << label;
                    break;
            }
            EXPECT_NEAR(Bank(Point(i)), c.bank, 0.01f) << label;
        }
        // PlaceFirstPointAt leaves rotations alone. Without this a bank of -10 from a Step row
        // would still be there in a following Nothing row, which expects 0.
        for (int i = 0; i < 2; ++i) Point(i).SetEulerAngles({0, 0, 0});
    }
}

TEST_F(SlideLanesTest, OnlyLongMostlyHorizontalDragsSwipe) {
    // From z -49.6 a right swipe only steps and the next one changes the lane, so the two accepted
    // drags below show both results. A short or steep drag taken for a swipe would show up as a
    // change of z.
    PlaceFirstPointAt(-49.6f);
    Drag({100, 100}, {114, 100});  // 14 px: too short
    Drag({100, 100}, {110, 120});  // 22 px at 63 degrees from the horizontal
    Drag({100, 100}, {100, 60});   // straight down
    EXPECT_NEAR(Point(0).Position().z, -49.6f, 1e-4f);
    EXPECT_EQ(Swipes().currentPath, MovementPath::CENTER);

    Drag({100, 100}, {140, 110});  // right: steps to z -48.8
    EXPECT_NEAR(Point(0).Position().z, -48.8f, 1e-4f);
    EXPECT_EQ(Swipes().currentPath, MovementPath::CENTER);
    Drag({100, 100}, {140, 90});  // right again: past the limit, into the right lane
    EXPECT_EQ(Swipes().currentPath, MovementPath::RIGHT);
    EXPECT_NEAR(Point(0).Position().z, DragFingerMove::kLaneZ, 1e-4f);
}

// At time scale 0 no physics step comes round to poll the touch. The drag of 60 px is longer than
// the 40 px one that swipes above, so its length is not what rejects it.
TEST_F(SlideLanesTest, NoSwipeWhileTimeStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    Drag({100, 100}, {160, 100});
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Point(0).Position().z, -49.0f, 1e-4f);
    EXPECT_EQ(Swipes().currentPath, MovementPath::CENTER);
}

TEST_F(SlideLanesTest, TheSliderReadsItsValueSoItSteersBothWays) {
    auto& slider = Get<engine::Slider>("/Slider");
    // Sets the value first and then calls the handler, which compares it with the value it
    // remembers from the last call: higher is a move right, lower a move left, equal does nothing.
    auto slide = [&](float value) {
        slider.SetValue(value);
        Slider().SliderSlided();
    };
    Slider().currentSliderValue = slider.Value();

    // Rightwards from the centre (z -49, above the right limit -48.8... below it: straight into the right lane).
    slide(0.6f);
    EXPECT_EQ(Slider().currentPath, MovementPath::RIGHT) << "a move right reaches the right lane";
    EXPECT_NEAR(Point(0).Position().z, -50.5f, 1e-4f) << "the points take the right-lane positions";
    slide(0.7f);
    EXPECT_EQ(Slider().currentPath, MovementPath::RIGHT) << "further right does nothing";
    EXPECT_NEAR(Point(0).Position().z, -50.5f, 1e-4f);

    // Leftwards: each step moves the points against the lane controls' right (+x here: their local -x).
    slide(0.6f);
    EXPECT_EQ(Slider().currentPath, MovementPath::RIGHT);
    EXPECT_NEAR(Point(0).Position().x, 1.0f - MovePlayerWithSlider::kSideStep, 1e-4f);
    EXPECT_NEAR(Point(0).Position().y, 1.0f - MovePlayerWithSlider::kDipStep, 1e-4f);

    slide(0.6f);  // unchanged value: nothing
    EXPECT_NEAR(Point(0).Position().x, 1.0f - MovePlayerWithSlider::kSideStep, 1e-4f);
}

// The rows lie on either side of each limit. From the centre, moving right at -48.8 takes the
// right lane and moving left at -48.2 takes the left one; at -48.5 neither direction changes the
// lane.
TEST_F(SlideLanesTest, SliderLaneLimitsFollowTheFirstPointsLocalZ) {
    struct Case {
        MovementPath from;
        bool right;
        float z;
        MovementPath to;
        float firstZAfter;
    };
    using enum MovementPath;
    const Case cases[] = {
        {RIGHT, false, -48.8f, CENTER, -49.0f},  // back to the start
        {RIGHT, false, -49.5f, RIGHT, -49.5f},   // a step along x only
        {CENTER, false, -48.2f, LEFT, -47.5f},   // the left-lane positions
        {CENTER, false, -48.5f, CENTER, -48.5f}, {LEFT, false, -47.5f, LEFT, -47.5f},
        {LEFT, true, -48.2f, CENTER, -49.0f},    {LEFT, true, -47.9f, LEFT, -47.9f},
        {CENTER, true, -48.8f, RIGHT, -50.5f},   {CENTER, true, -48.5f, CENTER, -48.5f},
        {RIGHT, true, -50.5f, RIGHT, -50.5f},
    };
    auto& slider = Get<engine::Slider>("/Slider");
    for (const Case& c : cases) {
        // The sideways steps of earlier rows can leave x changed, since only y and z are put back
        // here; the row therefore checks just the lane and z.
        PlaceFirstPointAt(c.z);
        Slider().currentPath = c.from;
        // A remembered 0.5 against 0.6 or 0.4 on the slider gives the direction. The value is set
        // without notifying, so the explicit call is what handles the change.
        Slider().currentSliderValue = 0.5f;
        slider.SetValueWithoutNotify(c.right ? 0.6f : 0.4f);
        Slider().SliderSlided();
        const std::string label = "lane " + std::to_string(static_cast<int>(c.from)) + (c.right ? " right" : " left") +
                                  " at z " + std::to_string(c.z);
        EXPECT_EQ(Slider().currentPath, c.to) << label;
        EXPECT_NEAR(Point(0).Position().z, c.firstZAfter, 1e-4f) << label;
    }
}

// With no slider there is no value to compare, so a repeated call is not taken as unchanged: each
// of the two calls steps left, and x ends two centre steps below 1.
TEST_F(SlideLanesTest, WithoutASliderEveryChangeStepsLeftAndSaysSo) {
    Slider().slider = {};
    // At z -48.5 a left move from the centre stays in the lane, so both calls take the same plain
    // step; at -48.2 the first would snap to the left lane.
    PlaceFirstPointAt(-48.5f);
    Slider().SliderSlided();
    Slider().SliderSlided();
    EXPECT_NEAR(Point(0).Position().x, 1.0f - 2 * MovePlayerWithSlider::kCentreStep, 1e-4f);
    EXPECT_EQ(log.Count("no slider to read"), 1) << "said once";
}

// Offsets grow by speed times time and are not wrapped into 0 to 1: after one second a speed of 2
// gives y -2. The tolerances leave room for the frame stepped before that second.
TEST_F(SlideLanesTest, SlideAndPoolWaterScrollTheirMaterials) {
    LoadScene(R"({ "objects": [
      { "name": "SlideWater", "components": [ { "type": "MeshRenderer", "materials": ["material:cover_crate"] },
          { "type": "SlideWaterMover", "rotationSpeed": 2 } ] },
      { "name": "Pool", "components": [ { "type": "MeshRenderer", "materials": ["material:cover_coin"] },
          { "type": "CustomWater", "waterMovingSpeed": [0.5, -1] } ] } ] })");
    Step();
    AdvanceScaled(1.0);
    const engine::Vec2 slide = Get<engine::MeshRenderer>("/SlideWater").GetMaterial()->MainTextureOffset();
    EXPECT_NEAR(slide.x, 0.0f, 1e-4f);
    EXPECT_NEAR(slide.y, -2.0f, 0.1f);
    const engine::Vec2 pool = Get<engine::MeshRenderer>("/Pool").GetMaterial()->GetTextureOffset("_MainTex");
    EXPECT_NEAR(pool.x, 0.5f, 0.05f);
    EXPECT_NEAR(pool.y, -1.0f, 0.05f);
}

// ---- The follow camera ----

constexpr const char* kFollowScene = R"({ "objects": [
  { "name": "Rider", "transform": { "position": [0, 2, 0] } },
  { "name": "Cam", "transform": { "position": [0, 7, -10] },
    "components": [ { "type": "SmoothFollowWithOrbit", "target": "@/Rider" } ] } ] })";

class FollowCameraTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kFollowScene);
        Step();
    }
    SmoothFollowWithOrbit& Follow() { return Get<SmoothFollowWithOrbit>("/Cam"); }
    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
};

// From 0, 100 frames add about 1, some 0.01 a frame. At that rate 1000 more would reach 11, so
// stopping exactly at kMaxHeightOffset shows the limit at work.
TEST_F(FollowCameraTest, HeightCreepsUpButStopsAtTheOrbitLimit) {
    Follow().height = 0.0f;
    Step(100);
    EXPECT_NEAR(Follow().height, 1.0f, 0.02f);
    Step(1000);
    EXPECT_FLOAT_EQ(Follow().height, SmoothFollowWithOrbit::kMaxHeightOffset);
    Follow().SetTarget(&Object("/Rider").GetTransform());
    EXPECT_FLOAT_EQ(Follow().height_offsetY, SmoothFollowWithOrbit::kMaxHeightOffset);
}

TEST_F(FollowCameraTest, FollowsBehindTheTargetAndOrbitsWithOneFinger) {
    Object("/Rider").GetTransform().SetEulerAngles({0, 90, 0});
    // The camera eases round, so it needs these frames to settle before its place can be measured
    // to 0.1.
    Step(300);
    const Vec3 behind = Object("/Cam").GetTransform().Position();
    EXPECT_NEAR(behind.x, -10.0f, 0.1f) << "10 units behind a rider facing +x";
    EXPECT_NEAR(behind.z, 0.0f, 0.1f);

    // A drag in the open middle of the screen turns the yaw offset by half its pixels and calms the easing on release.
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const engine::Vec2 middle{w * 0.5f, h * 0.8f};
    Input().PointerDown(0, middle);
    Step();
    Input().PointerMove(0, middle + engine::Vec2{40, 0});
    Step();
    // Half of 40 px is 20. The drag damping holds only while the finger is down; the frame stepped
    // after the release changes it.
    EXPECT_FLOAT_EQ(Follow().angle_offsetX, 20.0f);
    EXPECT_FLOAT_EQ(Follow().rotationDamping, SmoothFollowWithOrbit::kDragDamping);
    Input().PointerUp(0, middle + engine::Vec2{40, 0});
    Step();
    EXPECT_FLOAT_EQ(Follow().rotationDamping, SmoothFollowWithOrbit::kReleaseRotationDamping);
    EXPECT_FLOAT_EQ(Follow().height, SmoothFollowWithOrbit::kReleaseHeight);

    // A drag starting in the bottom-left control area does not orbit.
    const engine::Vec2 joystick{SmoothFollowWithOrbit::getX(100), h - SmoothFollowWithOrbit::getY(400)};
    // Confirms the point lies in the blocked area, so the unchanged yaw offset below can be put
    // down to that and not to a badly placed touch.
    EXPECT_TRUE(Follow().InNoOrbitArea(joystick));
    Input().PointerDown(0, joystick);
    Step();
    Input().PointerMove(0, joystick + engine::Vec2{30, 0});
    Step();
    // Still the 20 of the first drag; at half its pixels this one of 30 would have added 15.
    EXPECT_FLOAT_EQ(Follow().angle_offsetX, 20.0f);
}

}  // namespace
}  // namespace game
