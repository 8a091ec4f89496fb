// The end of a slide ride: the rider reaching the end trigger slows the ride, swaps the cameras and hands over to
// the level controller 1 s later; the skip button does it at once; either way the hand-over happens once. Also the
// cameras swapped by the chute's switch volumes.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/packages/SplineFollower.h"
#include "game/story/SlideEnding.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

/// A rider (tagged "Player", with a kinematic body) riding a straight chute at 10 units/s through a "TubeSwitch"
/// volume at z 10, a "SlideSwitch" volume at z 20 and the end trigger at z 30. The scene has no level controller,
/// so each hand-over is seen as its warning line.
constexpr const char* kSlideScene = R"({ "objects": [
  { "name": "Chute", "components": [ { "type": "SplineComputer", "splineType": "Linear",
      "points": [[0, 0, 0], [0, 0, 60]] } ] },
  { "name": "TubeCam" }, { "name": "SwitchCam", "active": false }, { "name": "FollowCam", "active": false },
  { "name": "Rider", "tag": "Player", "components": [
      { "type": "SplineFollower", "spline": "@/Chute:SplineComputer", "followSpeed": 10 },
      { "type": "BoxCollider", "isTrigger": true, "size": [0.5, 0.5, 0.5] },
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
      { "type": "SlideCameraSwitching", "tubeCamera": "@/TubeCam", "slideSwitchingCamera": "@/SwitchCam" } ] },
  { "name": "IntoTube", "tag": "TubeSwitch", "transform": { "position": [0, 0, 10] },
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1] } ] },
  { "name": "OutOfTube", "tag": "SlideSwitch", "transform": { "position": [0, 0, 20] },
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1] } ] },
  { "name": "End", "transform": { "position": [0, 0, 30] }, "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1] },
      { "type": "SlideEnding", "tubeCam": "@/TubeCam", "followCam": "@/FollowCam" } ] } ] })";

constexpr const char* kHandOver = "no LevelManagerStory in the scene";

class SlideEndingTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kSlideScene);
        Step();
    }
    bool Shown(const char* path) { return Object(path).ActiveSelf(); }
    float Speed() { return Get<engine::SplineFollower>("/Rider").followSpeed; }
    /// Rides until the end trigger has been reached (the ride slows to 2).
    void RideToTheEnd() {
        for (int frame = 0; frame < 600 && Speed() != SlideEnding::kEndSpeed; ++frame) Step();
        ASSERT_FLOAT_EQ(Speed(), SlideEnding::kEndSpeed) << "the rider never reached the end trigger";
    }
};

TEST_F(SlideEndingTest, SwitchVolumesSwapTheTubeAndTheSecondCamera) {
    AdvanceScaled(1.5);  // past z 10
    EXPECT_FALSE(Shown("/TubeCam"));
    EXPECT_TRUE(Shown("/SwitchCam"));
    AdvanceScaled(1.0);  // past z 20
    EXPECT_TRUE(Shown("/TubeCam"));
    EXPECT_FALSE(Shown("/SwitchCam"));
}

TEST_F(SlideEndingTest, ArrivalSlowsTheRideSwapsCamerasAndHandsOverOneSecondLater) {
    RideToTheEnd();
    EXPECT_FALSE(Shown("/TubeCam"));
    EXPECT_TRUE(Shown("/FollowCam"));
    AdvanceScaled(0.9);
    EXPECT_EQ(log.Count(kHandOver), 0) << "not before the second has passed";
    AdvanceScaled(0.2);
    EXPECT_EQ(log.Count(kHandOver), 1);
}

TEST_F(SlideEndingTest, SkipDuringTheWaitHandsOverOnceAtOnce) {
    RideToTheEnd();
    Get<SlideEnding>("/End").SkipSlideBtn();
    EXPECT_EQ(log.Count(kHandOver), 1) << "the skip hands over at once";
    Get<SlideEnding>("/End").SkipSlideBtn();
    AdvanceScaled(2.0);
    EXPECT_EQ(log.Count(kHandOver), 1) << "neither the pending call nor a second skip hands over again";
}

TEST_F(SlideEndingTest, SkipBeforeTheEndEndsTheRideAndTheTriggerLaterChangesNothing) {
    Get<SlideEnding>("/End").SkipSlideBtn();
    EXPECT_FLOAT_EQ(Speed(), SlideEnding::kEndSpeed);
    EXPECT_TRUE(Shown("/FollowCam"));
    AdvanceScaled(20.0);  // the slowed rider still reaches the end trigger
    EXPECT_EQ(log.Count(kHandOver), 1);
}

}  // namespace
}  // namespace game
