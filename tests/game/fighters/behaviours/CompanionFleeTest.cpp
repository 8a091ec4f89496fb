// The companion's follow thresholds, moving window, stay-put order and distance event; the flight from an enemy
// and to a set position; the waypoint that follows its object.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/fighters/CompanionBehaviour.h"
#include "game/fighters/FleeBehaviour.h"
#include "game/fighters/SetWayPointToPosition.h"
#include "tests/game/fighters/behaviours/BehaviourFixture.h"

namespace game {
namespace {

using State = TovekAI::State;

// Companion() must run before a test touches target_ or companion_, since both stay null until it
// has built the arena and spawned the fighter. The tests then steer the fighter indirectly, by
// moving the target or switching fields on the live behaviour, and read the outcome from the
// animation state and IsMoving().
class CompanionTest : public test::BehaviourFixture {
protected:
    /// A companion at the origin following "Player" at `targetPosition`.
    TovekAI& Companion(engine::Vec3 targetPosition, std::function<void(CompanionBehaviour&)> settings = {}) {
        BuildArena();
        target_ = &AddTarget("Player", targetPosition);
        // The lambda captures settings and the fixture by reference, so it has to run while
        // Companion() is still active. Spawn runs it before the fighter wakes, which is also why
        // companion_ is already set when the caller gets the fighter back.
        return Spawn({0, 0, 0}, [&](TovekAI& ai) {
            ai.useNormalStateOnAwake = true;
            ai.companionMode = true;
            ai.companionTo = &target_->GetTransform();
            companion_ = &AddBehaviour<CompanionBehaviour>(ai, &TovekAI::companionBehaviour);
            companion_->idleAnim = "Idle";
            companion_->walkAnim = "Walk";
            companion_->runAnim = "Run";
            // A clip that none of the other companion states use, so a test can tell staying put
            // from ordinary idling.
            companion_->stayPutAnim = "Hit";
            if (settings) settings(*companion_);
        });
    }
    engine::SceneObject* target_ = nullptr;
    CompanionBehaviour* companion_ = nullptr;
};

// The three distances lie on either side of the follow and run thresholds: 3 m idles, 6 m walks
// and 9 m runs. The exact thresholds are not pinned down.
struct FollowCase {
    float distance;
    const char* anim;
    bool moving;
};

class CompanionFollowTest : public CompanionTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(CompanionFollowTest, WalksOrRunsByDistance) {
    TovekAI& ai = Companion({0, 0, GetParam().distance});
    // Only a few frames, so the fighter has hardly moved and the gap is still close to the
    // distance of the case.
    Step(3);
    EXPECT_EQ(ai.animManager.currentState, GetParam().anim);
    EXPECT_EQ(companion_->IsMoving(), GetParam().moving);
}

INSTANTIATE_TEST_SUITE_P(Distances, CompanionFollowTest,
                         ::testing::Values(FollowCase{3.0f, "Idle", false}, FollowCase{6.0f, "Walk", true},
                                           FollowCase{9.0f, "Run", true}));

TEST_F(CompanionTest, AStartedMoveLastsTheMovingWindow) {
    TovekAI& ai = Companion({0, 0, 6});
    Step(2);
    ASSERT_TRUE(companion_->IsMoving());
    target_->GetTransform().SetPosition({0, 0, 4});  // within the follow distance now
    Step(6);                                         // 0.1 s
    EXPECT_TRUE(companion_->IsMoving()) << "a short move is finished";
    // About 0.4 s have now passed since the target came closer, so the window must end somewhere
    // between 0.1 s and 0.4 s after that.
    AdvanceScaled(0.3);
    EXPECT_FALSE(companion_->IsMoving());
    EXPECT_EQ(ai.animManager.currentState, "Idle");
}

TEST_F(CompanionTest, StaysPutWhenToldNotToFollow) {
    // At 9 m the companion would otherwise run, as the follow cases show, so only the cleared flag
    // can hold it in place.
    TovekAI& ai = Companion({0, 0, 9}, [](CompanionBehaviour& c) { c.follow = false; });
    const engine::Vec3 start = ai.GetTransform().Position();
    AdvanceScaled(1.0);
    EXPECT_EQ(ai.animManager.currentState, "Hit");
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), start), 0.01f);
    // The flag is switched on the running behaviour and must take effect within two frames,
    // without a respawn.
    companion_->follow = true;
    Step(2);
    EXPECT_EQ(ai.animManager.currentState, "Run");
}

TEST_F(CompanionTest, TheDistanceEventFiresEveryFrameBeyondItsDistance) {
    // With following off the gap stays at 31 m, so the event cannot stop because the fighter
    // caught up. The later move to 29 m puts the event's distance between those two values.
    Companion({0, 0, 31}, [](CompanionBehaviour& c) { c.follow = false; });
    int fired = 0;
    companion_->exceededDistanceEvent.AddListener(this, [&] { ++fired; });
    Step(10);
    // Ten frames must raise the event at least nine times, which rules out a single shot on
    // crossing the distance while tolerating one frame without it.
    EXPECT_GE(fired, 9);
    const int before = fired;
    target_->GetTransform().SetPosition({0, 0, 29});
    Step(5);
    EXPECT_EQ(fired, before);
}

TEST_F(CompanionTest, WithoutATargetItIdlesAndSaysSo) {
    TovekAI& ai = Companion({0, 0, 9});
    Step();  // the fighter's start takes the "Player" object
    ai.companionTo.Reset();
    Step(5);
    // Five frames without a target produce one message, so the warning must not repeat every
    // frame.
    EXPECT_EQ(log.Count("There is no Target To Follow set in the Companion Behaviour."), 1);
    EXPECT_EQ(ai.animManager.currentState, "Idle");
}

// ---- Flee ----

class FleeTest : public test::BehaviourFixture {
protected:
    // The flee behaviour sits in the attack slot, so entering State::attack is what starts a
    // flight. Plain base behaviours fill the normal and alert slots. The enemy stands at z = -2,
    // behind the fighter, so running away means moving towards +z.
    TovekAI& Fleer(std::function<void(FleeBehaviour&)> settings = {}) {
        BuildArena();
        enemy_ = &AddTarget("Enemy", {0, 0, -2});
        return Spawn({0, 0, 0}, [&](TovekAI& ai) {
            ai.useNormalStateOnAwake = true;
            AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::normalStateBehaviour);
            AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::alertStateBehaviour);
            flee_ = &AddBehaviour<FleeBehaviour>(ai, &TovekAI::attackStateBehaviour);
            flee_->moveAnim = "Run";
            if (settings) settings(*flee_);
        });
    }
    engine::SceneObject* enemy_ = nullptr;
    FleeBehaviour* flee_ = nullptr;
};

TEST_F(FleeTest, RunsFromTheEnemyUntilFarEnoughThenTurnsAlert) {
    TovekAI& ai = Fleer();
    Step(2);
    ai.enemyToAttack = enemy_;
    ai.SetState(State::attack);
    Step();
    EXPECT_TRUE(ai.isFleeing);
    EXPECT_EQ(flee_->LastEnemy(), enemy_);
    ASSERT_TRUE(StepUntil([&] { return ai.state == State::alert; }, 10.0));
    // A straight run that ends 9 m from the enemy at z = -2 stops at z = 7. The looser bound of 5
    // on z leaves room for a bent path but still rejects a flight past the enemy.
    EXPECT_GE(engine::math::Distance(ai.GetTransform().Position(), enemy_->GetTransform().Position()), 9.0f);
    EXPECT_GT(ai.GetTransform().Position().z, 5.0f) << "ran away from the enemy";
    EXPECT_FALSE(ai.isFleeing);
}

TEST_F(FleeTest, AHitKeepsTheFlightFromTheSameEnemy) {
    TovekAI& ai = Fleer();
    Step(2);
    ai.enemyToAttack = enemy_;
    ai.SetState(State::attack);
    Step();
    ai.SetState(State::hit);
    // The enemy is cleared after the switch to hit and not set again before the attack state
    // returns, so LastEnemy() can only still match if the behaviour remembered it from the
    // interrupted flight.
    ai.enemyToAttack.Reset();
    EXPECT_TRUE(ai.isFleeing);
    ai.SetState(State::attack);
    Step();
    EXPECT_EQ(flee_->LastEnemy(), enemy_);
    EXPECT_EQ(ai.state, State::attack);
}

TEST_F(FleeTest, RunsToTheSetPositionRaisesTheReachEventAndTurnsAlert) {
    TovekAI& ai = Fleer([](FleeBehaviour& f) {
        f.goToPosition = true;
        f.setPosition = {6, 0, 0};
    });
    int reached = 0;
    flee_->reachEvent.AddListener(this, [&] { ++reached; });
    Step(2);
    ai.enemyToAttack = enemy_;
    ai.SetState(State::attack);
    ASSERT_TRUE(StepUntil([&] { return ai.state == State::alert; }, 5.0));
    // The event is counted after the state has turned to alert, so it must have been raised by
    // then, and only once.
    EXPECT_EQ(reached, 1);
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), {6, 0, 0}), 1.0f);
}

// ---- Waypoint follow ----

TEST_F(CompanionTest, TheFirstWaypointFollowsItsObject) {
    // Companion() is not called here, so target_ and companion_ stay null; the test borrows only
    // the arena and the spawn helpers.
    BuildArena();
    engine::Transform& waypoint = AddMarker("Waypoint", {5, 0, 5});
    TovekAI& ai = Spawn({1, 0, 2}, [&](TovekAI& f) {
        f.waypoints.waypoints = {engine::Ref<engine::Transform>(&waypoint)};
        f.waypoints.randomize = false;
        f.Object().AddComponent<SetWayPointToPosition>();
    });
    Step(2);
    // The comparison is exact and includes the height, so the waypoint has to take over the
    // fighter's position itself, not a point near it.
    EXPECT_EQ(waypoint.Position(), ai.GetTransform().Position());
    ai.GetTransform().SetPosition({-3, 0, 1});
    Step();
    EXPECT_EQ(waypoint.Position(), engine::Vec3(-3, 0, 1));
}

}  // namespace
}  // namespace game
