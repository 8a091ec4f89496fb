// Splines and the follower: distances, following at a speed, moving control points, offsets, events.

#include <gmock/gmock.h>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/packages/PackagesComponents.h"
#include "engine/packages/SplineComputer.h"
#include "engine/packages/SplineFollower.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Sends a follower along a straight slide of 10 units, so that positions, percents and events can
// be worked out by hand from speed and time. The scene is loaded from JSON, where the rider's end
// event and its trigger name operations on a probe component that records the calls. Tests then
// change the rider or the slide, advance time and compare the rider's transform, its percent and
// the probe's records.
class SlideEndProbe final : public Component {
    SOAK_COMPONENT(SlideEndProbe)
public:
    int arrivals = 0;
    std::vector<std::string> marks;
    void Arrived() { ++arrivals; }
    void Mark(const std::string& m) { marks.push_back(m); }
};
// The JSON's "operation" fields use these names, so renaming a method means changing the scene
// text too.
REFLECT_COMPONENT(SlideEndProbe, OPERATIONS(Arrived, Mark));

class SplineTest : public EngineFixture {
protected:
    // Types are registered before the scene is loaded, because the JSON refers to them by name.
    SplineTest() {
        RegisterPackagesComponents(engine().Registry());
        engine().Registry().Add<SlideEndProbe>();
        // A straight slide 10 units long along +Z through three child control points.
        LoadScene(R"({"objects": [
            {"name": "Probe", "components": [{"type": "SlideEndProbe"}]},
            {"name": "Slide", "components": [{"type": "SplineComputer", "splineType": "Linear",
                "controlPoints": ["@/Slide/P0", "@/Slide/P1", "@/Slide/P2"]}],
             "children": [{"name": "P0", "transform": {"position": [0, 0, 0]}},
                          {"name": "P1", "transform": {"position": [0, 0, 5]}},
                          {"name": "P2", "transform": {"position": [0, 0, 10]}}]},
            {"name": "Rider", "components": [{"type": "SplineFollower", "spline": "@/Slide:SplineComputer",
                "followSpeed": 2,
                "onEndReached": [{"target": "@/Probe:SlideEndProbe", "operation": "Arrived"}],
                "triggers": [{"name": "switch", "percent": 0.3,
                              "onCross": [{"target": "@/Probe:SlideEndProbe", "operation": "Mark", "argument": "tube"}]}]}]}]})");
    }
    SplineFollower& Rider() { return Get<SplineFollower>("/Rider"); }
    SplineComputer& Slide() { return Get<SplineComputer>("/Slide"); }
    Vec3 RiderPosition() { return Object("/Rider").GetTransform().Position(); }
};

TEST_F(SplineTest, DistancesAndPercentsOnALinearSpline) {
    EXPECT_NEAR(Slide().CalculateLength(), 10.0, 1e-4);
    // Travel takes a start percent and a distance and returns a percent: 2.5 of 10 units is 0.25.
    EXPECT_NEAR(Slide().Travel(0.0, 2.5), 0.25, 1e-6);
    EXPECT_NEAR(Slide().Travel(0.9, 5.0), 1.0, 1e-9) << "an open spline stops at its end";
    // The point lies 3 units to the side; its nearest point on the slide is at z = 7, hence 0.7.
    EXPECT_NEAR(Slide().Project({3, 0, 7}), 0.7, 1e-3);
    // The middle of three points: 1 / (3 - 1) = 0.5.
    EXPECT_DOUBLE_EQ(Slide().GetPointPercent(1), 0.5);
    const SplineSample s = Slide().Evaluate(0.5);
    EXPECT_NEAR(s.position.z, 5.0f, 1e-4f);
    EXPECT_NEAR(s.forward.z, 1.0f, 1e-4f);
    EXPECT_NEAR(s.right.x, 1.0f, 1e-4f);
}

TEST_F(SplineTest, TheFollowerRidesAtItsSpeedAndReachesTheEndOnce) {
    std::vector<int> points;
    Rider().pointPassed.Add(this, [&](int i) { points.push_back(i); });
    // 2 s at speed 2 is 4 units, or 40%, which has crossed the trigger at 30% once.
    AdvanceScaled(2.0);
    EXPECT_NEAR(RiderPosition().z, 4.0f, 0.05f);
    EXPECT_THAT(Get<SlideEndProbe>("/Probe").marks, ElementsAre("tube"));
    Rider().followSpeed = 4.0f;  // read every frame
    AdvanceScaled(1.0);
    EXPECT_NEAR(RiderPosition().z, 8.0f, 0.1f);
    // 8 more units from z = 8 would overshoot, so the rider stops at 10 and the end is reported
    // once.
    AdvanceScaled(2.0);
    EXPECT_NEAR(Rider().Percent(), 1.0, 1e-9);
    EXPECT_EQ(Get<SlideEndProbe>("/Probe").arrivals, 1);
    // Point 0, where the ride starts, is not reported; the end point is.
    EXPECT_THAT(points, ElementsAre(1, 2));
    Rider().pointPassed.RemoveAll(this);
}

TEST_F(SplineTest, MovingControlPointsAndMotionOffsetsArePickedUpEveryFrame) {
    // With following off, the step keeps the percent at 0.5, which is the control point moved
    // below.
    Rider().follow = false;
    Rider().SetPercent(0.5);
    Object("/Slide/P1").GetTransform().SetPosition({0, 3, 5});
    Rider().motion.offset = {-0.2f, 0.5f};
    Rider().motion.rotationOffset = {0, 0, -45};
    Step();
    const Vec3 p = RiderPosition();
    EXPECT_NEAR(p.x, -0.2f, 1e-3f);
    // The point's height of 3 plus the offset's 0.5.
    EXPECT_NEAR(p.y, 3.5f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    // A roll of -45 degrees reads back as 360 - 45 = 315.
    EXPECT_NEAR(Object("/Rider").GetTransform().EulerAngles().z, 315.0f, 0.5f);
}

TEST_F(SplineTest, LoopAndPingPongTurnAtTheEnds) {
    Rider().wrapMode = FollowWrap::Loop;
    Rider().followSpeed = 10.0f;
    // 12 units on a slide of 10 wrap to 2, or 20%, and passing the end counts as an arrival.
    AdvanceScaled(1.2);
    EXPECT_NEAR(Rider().Percent(), 0.2, 0.03);
    EXPECT_EQ(Get<SlideEndProbe>("/Probe").arrivals, 1);

    Rider().wrapMode = FollowWrap::PingPong;
    // Sends the rider back to the start; from there 13 units are 10 forward and 3 back, which
    // leaves it at 70%, moving backwards.
    Rider().Restart();
    AdvanceScaled(1.3);
    EXPECT_FALSE(Rider().MovingForward());
    EXPECT_NEAR(Rider().Percent(), 0.7, 0.03);
}

TEST_F(SplineTest, ADestroyedSplineLeavesTheRiderWhereItIs) {
    AdvanceScaled(1.0);
    Destroy(Object("/Slide"));
    Step();  // gone at the end of this frame
    // Taken only once the slide is gone, so whatever the rider did in its last frame does not
    // matter.
    const Vec3 before = RiderPosition();
    Step(3);
    EXPECT_EQ(RiderPosition(), before);
}

}  // namespace
}  // namespace engine::test
