// The slide rider's controls: the speed steps and their labels, leaning to either edge of the chute, and a rider
// whose follower does not keep its local pose never leaning.

#include <gtest/gtest.h>

#include <string>

#include "engine/packages/SplineFollower.h"
#include "engine/ui/Text.h"
#include "game/story/Movement.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

/// A rider on a straight chute; `keep` fills the follower's keep flags, the editor speed is 8.
std::string RiderScene(const char* keep = R"("keepLocalPosition": true, "keepLocalRotation": true)") {
    // The keep text goes inside the follower's motion object, so it must be bare JSON pairs. Left
    // out, it sets both keep flags, which leaning needs.
    return std::string(R"({ "objects": [
      { "name": "Chute", "components": [ { "type": "SplineComputer", "splineType": "Linear",
          "points": [[0, 0, 0], [0, 0, 400]] } ] },
      { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "Rider", "components": [
          { "type": "SplineFollower", "spline": "@/Chute:SplineComputer", "followSpeed": 8, "motion": { )") +
           keep + R"( } },
          { "type": "Movement", "buttonText": "@/Label:Text" } ] } ] })";
}

class MovementTest : public engine::test::GameFixture {
protected:
    void Ride(const std::string& scene) {
        LoadScene(scene);
        Step();
    }
    Movement& rider() { return Get<Movement>("/Rider"); }
    engine::SplineFollower& follower() { return Get<engine::SplineFollower>("/Rider"); }
    // A reference to the live text, so it shows each change but must not be held across a scene
    // load.
    const std::string& label() { return Get<engine::Text>("/Label").text; }
};

// From the editor speed of 8 the steps add 2, 4 and 5, giving 10, 12 and 13. The step counter goes
// 0, 1, 3 and back to 0, without stopping at 2, so it can't be used as an index into the three
// labels.
TEST_F(MovementTest, SpeedButtonCyclesThroughThreeStepsAboveTheEditorSpeed) {
    Ride(RiderScene());
    EXPECT_FLOAT_EQ(follower().followSpeed, 10.0f) << "the start adds 2 to the editor speed";
    EXPECT_EQ(label(), "1");
    struct Press {
        const char* label;
        float speed;
        int step;
    };
    for (const Press& press :
         {Press{"2", 12.0f, 1}, Press{"3", 13.0f, 3}, Press{"1", 10.0f, 0}, Press{"2", 12.0f, 1}}) {
        rider().SpeedBoaster();
        EXPECT_EQ(label(), press.label);
        EXPECT_FLOAT_EQ(follower().followSpeed, press.speed) << "label " << press.label;
        EXPECT_EQ(rider()._counterSpeed, press.step);
    }
}

TEST_F(MovementTest, HoldingALeanReachesTheEdgeAndTheRiderStaysThere) {
    Ride(RiderScene());
    rider().LeftButtonEnable();
    // Far longer than the lean takes, so the rider is at the edge and the flag has cleared itself
    // although the button is still held.
    Advance(3.0);
    EXPECT_FALSE(rider()._isLeft) << "the lean ends at the edge";
    EXPECT_NEAR(follower().motion.offset.x, -0.2f, 0.001f);
    EXPECT_NEAR(follower().motion.rotationOffset.z, -45.0f, 0.5f);
    rider().LeftButtonDisable();
    Advance(1.0);
    EXPECT_NEAR(follower().motion.offset.x, -0.2f, 0.001f) << "nothing brings the rider back to the middle";

    // Starts from the left edge, so this lean crosses the whole width, from -0.2 to 0.2.
    rider().RightButtonEnable();
    EXPECT_FALSE(rider()._isLeft) << "a new press replaces the other direction";
    Advance(3.0);
    EXPECT_NEAR(follower().motion.offset.x, 0.2f, 0.001f);
    EXPECT_NEAR(follower().motion.rotationOffset.z, 45.0f, 0.5f);
}

TEST_F(MovementTest, ReleasingEarlyLeavesTheLeanPartWay) {
    Ride(RiderScene());
    rider().RightButtonEnable();
    Step(6);  // 0.1 s: about 40 % of the way
    rider().RightButtonDisable();
    const float x = follower().motion.offset.x;
    const float roll = follower().motion.rotationOffset.z;
    EXPECT_GT(x, 0.05f);
    EXPECT_LT(x, 0.15f);
    // Roll and offset are each divided by their value at the edge. At 40 % of the way, 18 / 45 and
    // 0.08 / 0.2 are both 0.4.
    EXPECT_NEAR(roll / 45.0f, x / 0.2f, 1e-3f) << "roll and offset move by the same factor";
    Advance(1.0);
    EXPECT_FLOAT_EQ(follower().motion.offset.x, x);
}

TEST_F(MovementTest, FollowerWithoutBothKeepFlagsNeverLeans) {
    // The first two give one keep flag each and the third gives neither, so one flag alone must
    // not be enough to lean.
    for (const char* keep :
         {R"("keepLocalPosition": true)", R"("keepLocalRotation": true)", R"("applyPosition": true)"}) {
        Ride(RiderScene(keep));
        rider().LeftButtonEnable();
        Advance(1.0);
        EXPECT_FLOAT_EQ(follower().motion.offset.x, 0.0f) << keep;
        EXPECT_FLOAT_EQ(follower().motion.rotationOffset.z, 0.0f) << keep;
        // Comes between the rounds, so the next flags are tried on a new rider and not on the one
        // just tested.
        Restart(false);
    }
}

}  // namespace
}  // namespace game
