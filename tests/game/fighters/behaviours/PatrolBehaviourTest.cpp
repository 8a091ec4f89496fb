// The normal and alert patrols: the walk / turn / idle cycle along waypoints (looping or not) and at random points,
// idling on request, location moves, the obstacle stop, and the alert patrol's return to normal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/NormalStateBehaviour.h"
#include "tests/game/fighters/behaviours/BehaviourFixture.h"

namespace game {
namespace {

using State = TovekAI::State;

// NormalPatrol() or the derived AlertPatrol() has to run first, because they set fighter_, which
// IdleStops() dereferences without a check. RandomPatrolIgnoresTheWaypointList and the obstacle
// test spawn their own fighter and leave it null. Idle times are fixed by giving both ends of the
// range the same value, which keeps the timings predictable.
class PatrolBehaviourTest : public test::BehaviourFixture {
protected:
    /// A normal patrol along `points` (idle 0.5 s at each).
    NormalStateBehaviour& NormalPatrol(std::vector<engine::Vec3> points, bool loop,
                                       std::function<void(TovekAI&, NormalStateBehaviour&)> more = {}) {
        BuildArena();
        std::vector<engine::Ref<engine::Transform>> markers;
        // The markers are created before the fighter because its configuration copies these
        // references into the waypoint list before it wakes.
        for (size_t i = 0; i < points.size(); ++i)
            markers.emplace_back(&AddMarker("Waypoint" + std::to_string(i), points[i]));
        NormalStateBehaviour* patrol = nullptr;
        fighter_ = &Spawn({0, 0, 0}, [&](TovekAI& ai) {
            ai.useNormalStateOnAwake = true;
            ai.waypoints.waypoints = markers;
            ai.waypoints.randomize = false;
            ai.waypoints.loop = loop;
            patrol = &AddBehaviour<NormalStateBehaviour>(ai, &TovekAI::normalStateBehaviour);
            patrol->idleAnim = {"Idle"};
            patrol->moveAnim = "Walk";
            patrol->idleTime = {0.5f, 0.5f};
            // Runs after the defaults above, so a test can override any of them, such as replacing
            // the 0.5 s idle with 30 s, while still acting before the fighter wakes.
            if (more) more(ai, *patrol);
        });
        return *patrol;
    }

    /// The waypoint indices at which the fighter began its idle periods during `seconds`.
    std::vector<int> IdleStops(const PatrolBehaviour& patrol, double seconds) {
        std::vector<int> stops;
        // Starting from the current state means that an idle already under way at the call is not
        // counted as a new stop.
        bool wasIdle = patrol.Idling();
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            // Has to be read before the step. When the fighter reaches waypoint 0, the same step
            // starts the idle and may advance waypointIndex to 1; reading afterwards would record
            // 1 for a stop made at 0.
            const int index = fighter_->waypointIndex;  // the waypoint walked to (the idle picks the next)
            Step();
            // Only the change from moving to idling counts, so an idle lasting many frames adds
            // one entry.
            if (patrol.Idling() && !wasIdle) stops.push_back(index);
            wasIdle = patrol.Idling();
        }
        return stops;
    }

    TovekAI* fighter_ = nullptr;
};

struct WaypointCase {
    bool loop;
    std::vector<int> stops;  // waypoint indices of the first idle periods
};

class WaypointOrderTest : public PatrolBehaviourTest, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(WaypointOrderTest, WaypointsAreWalkedInOrderWithAnIdleAtEach) {
    // The first two legs after the spawn at the origin are 3 m each, as is the third. With
    // looping, the way back from the last point to the first is a diagonal of about 4.2 m, and 9 s
    // must cover all five expected stops.
    NormalStateBehaviour& patrol = NormalPatrol({{0, 0, 3}, {3, 0, 3}, {3, 0, 0}}, GetParam().loop);
    std::vector<int> stops = IdleStops(patrol, 9.0);
    // Drops surplus stops but never pads the list. If six stops were recorded the sixth is cut
    // off; if only three were, the list stays at three and the comparison fails.
    stops.resize(std::min<size_t>(stops.size(), GetParam().stops.size()));
    EXPECT_EQ(stops, GetParam().stops);
}

// Without looping the last index repeats: after 0, 1, 2 the fighter is sent to waypoint 2 again
// and idles there again. Each repeat is a separate entry because Idling() turns false between two
// idle periods.
INSTANTIATE_TEST_SUITE_P(LoopOrNot, WaypointOrderTest,
                         ::testing::Values(WaypointCase{true, {0, 1, 2, 0, 1}}, WaypointCase{false, {0, 1, 2, 2, 2}}));

TEST_F(PatrolBehaviourTest, OneWaypointWithoutLoopIsWalkedToOnceAndKept) {
    NormalStateBehaviour& patrol = NormalPatrol({{0, 0, 4}}, false);
    ASSERT_TRUE(StepUntil([&] { return patrol.Idling(); }, 3.0));
    const engine::Vec3 goal{0, 0, 4};
    EXPECT_LT(FlatDistance(fighter_->GetTransform().Position(), goal), 0.7f);
    AdvanceScaled(3.0);  // several idle periods: it "walks" to the same point and stays there
    EXPECT_LT(FlatDistance(fighter_->GetTransform().Position(), goal), 0.7f);
    // With a single waypoint and no loop the index must neither run past the end of the list nor
    // be reset.
    EXPECT_EQ(fighter_->waypointIndex, 0);
}

TEST_F(PatrolBehaviourTest, RandomPatrolIgnoresTheWaypointList) {
    BuildArena();
    engine::Transform& marker = AddMarker("Waypoint", {5, 0, 5});
    NormalStateBehaviour* patrol = nullptr;
    TovekAI& ai = Spawn({0, 0, 0}, [&](TovekAI& f) {
        f.useNormalStateOnAwake = true;
        f.waypoints.waypoints = {engine::Ref<engine::Transform>(&marker)};
        f.waypoints.randomize = true;
        f.waypoints.randomizeRadius = 6.0f;
        patrol = &AddBehaviour<NormalStateBehaviour>(f, &TovekAI::normalStateBehaviour);
        patrol->idleTime = {0.2f, 0.2f};
    });
    int idles = 0;
    // Starts as false, so an idle that is already running after the first step counts as well.
    bool wasIdle = false;
    for (int i = 0; i < 600; ++i) {
        Step();
        // Checked on each of the 600 frames, because a single pick of the listed waypoint would be
        // missed by looking only at the end.
        EXPECT_NE(ai.endDestination, marker.Position());
        if (patrol->Idling() && !wasIdle) ++idles;
        wasIdle = patrol->Idling();
    }
    // The index stays at -1 because no entry of the list was ever chosen.
    EXPECT_EQ(ai.waypointIndex, -1);
    EXPECT_GE(idles, 2) << "random points are reached and idled at";
}

TEST_F(PatrolBehaviourTest, AWaypointFacingIsTurnedToAfterTheWaitThenIdled) {
    NormalStateBehaviour& patrol = NormalPatrol({{0, 0, 3}}, false, [](TovekAI& ai, NormalStateBehaviour&) {
        // The facing has an x part only, so the fighter, which walked here along +z, has to turn
        // about 90 degrees to the right.
        ai.waypoints.waypointsRotation = {{0.5f, 0.0f}};
        ai.waypoints.turnSpeed = 4.0f;
    });
    TovekAI& ai = *fighter_;
    ASSERT_TRUE(StepUntil([&] { return FlatDistance(ai.GetTransform().Position(), {0, 0, 3}) < 0.6f; }, 3.0));
    Step(3);
    const engine::Vec3 arrivalForward = ai.GetTransform().Forward();
    EXPECT_FALSE(patrol.Idling()) << "waits timeBeforeTurning first";
    // A forward x below 0.5 means less than 30 degrees off the walking direction, so the turn has
    // not really begun.
    EXPECT_LT(arrivalForward.x, 0.5f) << "still facing along the walk";
    ASSERT_TRUE(StepUntil([&] { return patrol.Idling(); }, 3.0));
    // 0.96 is the cosine of about 16 degrees, the remaining error that is accepted as facing +x.
    EXPECT_GT(ai.GetTransform().Forward().x, 0.96f) << "turned to face +x";
}

TEST_F(PatrolBehaviourTest, StayIdleHoldsTheFighterUntilReleased) {
    NormalPatrol({{0, 0, 6}}, false);
    TovekAI& ai = *fighter_;
    Step(2);
    ai.StayIdle();
    // Taken after the order, two frames into the walk, so the 0.05 m allowance covers only what
    // the fighter still drifts once told to stop.
    const engine::Vec3 held = ai.GetTransform().Position();
    AdvanceScaled(1.0);
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), held), 0.05f);
    EXPECT_TRUE(ai.isIdle);
    ai.IgnoreStayIdle();
    AdvanceScaled(0.5);
    EXPECT_GT(ai.GetTransform().Position().z, held.z + 0.5f);
}

TEST_F(PatrolBehaviourTest, ALocationMoveInterruptsIdlingAndThePatrolResumesAfterIt) {
    NormalStateBehaviour& patrol = NormalPatrol({{0, 0, 3}}, false, [](TovekAI&, NormalStateBehaviour& p) {
        // With 30 s of idling, only the location move can end the idle within the time this test
        // runs.
        p.idleTime = {30.0f, 30.0f};
    });
    TovekAI& ai = *fighter_;
    ASSERT_TRUE(StepUntil([&] { return patrol.Idling(); }, 3.0));
    ai.MoveToLocation({-4, 0, 0});
    // This wait has to come before the next one. Without it the idle at the waypoint, still
    // running, would satisfy the wait for the idle at the location at once.
    ASSERT_TRUE(StepUntil([&] { return !patrol.Idling(); }, 0.2)) << "idling interrupted at once";
    ASSERT_TRUE(StepUntil([&] { return patrol.Idling(); }, 4.0));
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), {-4, 0, 0}), 0.7f);
    EXPECT_FALSE(ai.movedToLocation);
    EXPECT_EQ(ai.endDestination, engine::Vec3(0, 0, 3)) << "the idle at the location picked the waypoint again";
}

TEST_F(PatrolBehaviourTest, AnObstacleAheadNearTheDestinationStopsTheWalk) {
    BuildArena();
    // The crate spans z = 2.0 to 2.4 and the spot lies at 2.5, just behind it. The last argument
    // keeps it from being carved, so the navigation mesh does not lead around it and only the
    // obstacle ray, raised 1 m, can notice it.
    AddBox("Crate", {0, 1, 2.2f}, {2, 2, 0.4f}, test::kObstacleLayer, "Untagged", false);
    engine::Transform& spot = AddMarker("Spot", {0, 0, 2.5f});
    NormalStateBehaviour* patrol = nullptr;
    TovekAI& ai = Spawn({0, 0, 0}, [&](TovekAI& f) {
        f.useNormalStateOnAwake = true;
        f.waypoints.waypoints = {engine::Ref<engine::Transform>(&spot)};
        f.waypoints.randomize = false;
        patrol = &AddBehaviour<NormalStateBehaviour>(f, &TovekAI::normalStateBehaviour);
        // Long enough that the idle caused by the obstacle is still running when it is checked.
        patrol->idleTime = {5.0f, 5.0f};
        patrol->avoidFacingObstacles = true;
        patrol->obstacleLayers = engine::LayerMask::Of({test::kObstacleLayer});
        patrol->obstacleRayOffset = {0, 1, 0};
    });
    Step(5);
    EXPECT_TRUE(patrol->Idling());
    EXPECT_LT(ai.GetTransform().Position().z, 0.5f) << "stopped where it stood";
}

class AlertPatrolTest : public PatrolBehaviourTest {
protected:
    // The fighter wakes in alert, and the normal slot is filled too so that it has a patrol to
    // return to. The return takes timeToReturn and then returningDuration, so the tests add both
    // up to place their checks.
    AlertStateBehaviour& AlertPatrol(float timeToReturn, float returningDuration) {
        BuildArena();
        engine::Transform& spot = AddMarker("Spot", {0, 0, 2});
        AlertStateBehaviour* alert = nullptr;
        fighter_ = &Spawn({0, 0, 0}, [&](TovekAI& f) {
            f.useAlertStateOnAwake = true;
            f.waypoints.waypoints = {engine::Ref<engine::Transform>(&spot)};
            f.waypoints.randomize = false;
            AddBehaviour<NormalStateBehaviour>(f, &TovekAI::normalStateBehaviour);
            alert = &AddBehaviour<AlertStateBehaviour>(f, &TovekAI::alertStateBehaviour);
            alert->idleTime = {0.5f, 0.5f};
            alert->returnToNormal = true;
            alert->timeToReturnNormal = timeToReturn;
            alert->returningDuration = returningDuration;
            alert->returningAnim = "Idle";
        });
        return *alert;
    }
};

TEST_F(AlertPatrolTest, ReturnsToNormalAfterTheTimeAndTheReturningDuration) {
    AlertPatrol(2.0f, 1.0f);
    TovekAI& ai = *fighter_;
    Step();
    ASSERT_EQ(ai.state, State::alert);
    // The return is due after 2 s plus 1 s. This check comes just before 3 s and the next one at
    // about 3.1 s, so a return that skipped either part would show.
    AdvanceScaled(2.9);
    EXPECT_EQ(ai.state, State::alert);
    AdvanceScaled(0.2);
    EXPECT_EQ(ai.state, State::normal);
}

TEST_F(AlertPatrolTest, APendingLocationMoveHoldsTheReturn) {
    AlertPatrol(1.0f, 0.0f);
    TovekAI& ai = *fighter_;
    Step();
    ai.MoveToLocation({15, 0, 0});  // about 5 s of walking
    // The return time of 1 s with no returning duration would have ended long before this point,
    // so still being alert proves that the pending move holds it back.
    AdvanceScaled(3.0);
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_TRUE(ai.stayAlertUntilPos);
    AdvanceScaled(5.0);  // arrived, idled (the hold ends) and the return ran
    EXPECT_EQ(ai.state, State::normal);
}

TEST_F(AlertPatrolTest, AStartedReturnEndsInNormalEvenAfterTheFighterTurnedToAttack) {
    AlertStateBehaviour& alert = AlertPatrol(0.5f, 1.0f);
    TovekAI& ai = *fighter_;
    ASSERT_TRUE(StepUntil([&] { return alert.IsReturningToNormal(); }, 2.0));
    ai.SetState(State::attack);
    // 1.2 s is longer than the whole returning duration of 1 s, so the return is over however
    // little of it had run when the state changed.
    AdvanceScaled(1.2);
    EXPECT_EQ(ai.state, State::normal);
}

TEST_F(AlertPatrolTest, AStartedReturnLeavesADeadFighterDead) {
    AlertStateBehaviour& alert = AlertPatrol(0.5f, 1.0f);
    TovekAI& ai = *fighter_;
    ASSERT_TRUE(StepUntil([&] { return alert.IsReturningToNormal(); }, 2.0));
    ai.Death();
    // Waits past the moment when the started return would set the normal state, which must not
    // bring a dead fighter back.
    AdvanceScaled(1.2);
    EXPECT_EQ(ai.state, State::death);
}

TEST_F(AlertPatrolTest, ALocationMoveDuringTheReturnSendsTheFighterThereAndTheReturnStartsAgain) {
    AlertStateBehaviour& alert = AlertPatrol(0.5f, 2.0f);
    TovekAI& ai = *fighter_;
    ASSERT_TRUE(StepUntil([&] { return alert.IsReturningToNormal(); }, 2.0));
    ai.MoveToLocation({-4, 0, 0});
    Step(2);
    EXPECT_FALSE(alert.IsReturningToNormal());
    ASSERT_TRUE(StepUntil(
        [&] {
            return FlatDistance(ai.GetTransform().Position(), {-4, 0, 0}) < 0.7f;
        },
        4.0))
        << "walks to the location instead of standing in a stopped return";
    EXPECT_EQ(ai.state, State::alert);
    // The return begins anew after the arrival, with 0.5 s of waiting and 2 s of returning, which
    // fits into these 4 s together with the short idle.
    AdvanceScaled(4.0);
    EXPECT_EQ(ai.state, State::normal);
}

}  // namespace
}  // namespace game
