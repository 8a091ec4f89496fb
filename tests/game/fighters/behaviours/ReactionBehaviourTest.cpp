// The reactions: the surprised turn then attack, the distracted turn / walk / check / search and its bounds, and the
// alert-tag sighting, walk and call of other fighters.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshBox.h"
#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/AlertTagBehaviour.h"
#include "game/fighters/DistractedStateBehaviour.h"
#include "game/fighters/NormalStateBehaviour.h"
#include "game/fighters/SurprisedStateBehaviour.h"
#include "tests/game/fighters/behaviours/BehaviourFixture.h"

namespace game {
namespace {

using State = TovekAI::State;

// CalmFighter() sets normal_ and alert_ and expects BuildArena() to have run. The alert-tag tests
// spawn through TagFighter() instead, so both pointers stay null there and must not be used. Each
// test enters a reaction by setting its state or calling Distract(), then checks the state just
// before and just after the configured times.
class ReactionBehaviourTest : public test::BehaviourFixture {
protected:
    /// A calm fighter at the origin facing +z, with both patrols and an attack slot that does nothing.
    TovekAI& CalmFighter(std::function<void(TovekAI&)> more = {}, engine::Vec3 position = {0, 0, 0}) {
        return Spawn(position, [&](TovekAI& ai) {
            ai.useNormalStateOnAwake = true;
            ai.waypoints.randomize = false;
            normal_ = &AddBehaviour<NormalStateBehaviour>(ai, &TovekAI::normalStateBehaviour);
            normal_->idleAnim = {"Idle"};
            // Idles of 60 s outlast the tests, so the patrols do not move the fighter and any
            // walking comes from the reaction under test.
            normal_->idleTime = {60.0f, 60.0f};
            alert_ = &AddBehaviour<AlertStateBehaviour>(ai, &TovekAI::alertStateBehaviour);
            alert_->idleTime = {60.0f, 60.0f};
            // Gives the attack state a behaviour that leaves it alone, so a fighter that turns to
            // attack stays in that state for the check.
            AddBehaviour<TovekAIBehaviour>(ai, &TovekAI::attackStateBehaviour);
            if (more) more(ai);
        });
    }

    NormalStateBehaviour* normal_ = nullptr;
    AlertStateBehaviour* alert_ = nullptr;
};

// ---- Surprised ----

TEST_F(ReactionBehaviourTest, SurprisedTurnsToTheEnemyThenAttacksAfterTheDuration) {
    BuildArena();
    SurprisedStateBehaviour* surprised = nullptr;
    TovekAI& ai = CalmFighter([&](TovekAI& f) {
        surprised = &AddBehaviour<SurprisedStateBehaviour>(f, &TovekAI::surprisedStateBehaviour);
        surprised->anim = "Hit";
        surprised->duration = 0.5f;
    });
    Step(2);
    // Lies at a right angle to the +z facing of the spawn, so the fighter has a real turn to
    // finish before the duration matters.
    ai.enemyPosOnSurprised = {5, 0, 0};
    ai.SetState(State::surprised);
    ASSERT_TRUE(StepUntil([&] { return ai.GetTransform().Forward().x > 0.96f; }, 2.0));
    EXPECT_EQ(ai.state, State::surprised);
    // Together with the 0.2 s below this brackets the 0.5 s duration, counted from about the end
    // of the turn: still surprised at 0.4 s, attacking by 0.6 s.
    AdvanceScaled(0.4);
    EXPECT_EQ(ai.state, State::surprised);
    EXPECT_EQ(ai.animManager.currentState, "Hit");
    AdvanceScaled(0.2);
    EXPECT_EQ(ai.state, State::attack);
}

TEST_F(ReactionBehaviourTest, SurprisedWithoutDurationAttacksTheFrameAfterTheTurn) {
    BuildArena();
    TovekAI& ai =
        CalmFighter([&](TovekAI& f) { AddBehaviour<SurprisedStateBehaviour>(f, &TovekAI::surprisedStateBehaviour); });
    Step(2);
    ai.enemyPosOnSurprised = {0, 0, 5};  // already faced: the turn is done at once
    ai.SetState(State::surprised);
    Step();
    // Finishing the turn and attacking take separate frames even with no duration, so the fighter
    // is still surprised after the first one.
    EXPECT_EQ(ai.state, State::surprised);
    Step();
    EXPECT_EQ(ai.state, State::attack);
}

// ---- Distracted ----

class DistractedTest : public ReactionBehaviourTest {
protected:
    // Builds the arena itself, unlike CalmFighter(). The settings run after the defaults and may
    // replace them; they are called without a check, so a test that changes nothing has to pass an
    // empty lambda, as an empty std::function would throw.
    TovekAI& DistractableFighter(std::function<void(DistractedStateBehaviour&)> settings) {
        BuildArena();
        TovekAI& ai = CalmFighter([&](TovekAI& f) {
            distracted_ = &AddBehaviour<DistractedStateBehaviour>(f, &TovekAI::distractedStateBehaviour);
            distracted_->timeToCheck = 1.0f;
            distracted_->checkAnim = "Idle";
            settings(*distracted_);
        });
        // Lets the fighter wake and settle in its normal state before a test distracts it.
        Step(2);
        return ai;
    }
    DistractedStateBehaviour* distracted_ = nullptr;
};

TEST_F(DistractedTest, WithoutCheckingItTurnsWaitsAndGoesBackWithoutWalking) {
    TovekAI& ai = DistractableFighter([](DistractedStateBehaviour& d) { d.checkLocation = false; });
    const engine::Vec3 start = ai.GetTransform().Position();
    ai.Distract({5, 0, 0});
    ASSERT_EQ(ai.state, State::distracted);
    ASSERT_TRUE(StepUntil([&] { return ai.GetTransform().Forward().x > 0.96f; }, 3.0)) << "turned to the point";
    AdvanceScaled(0.8);
    EXPECT_EQ(ai.state, State::distracted) << "waits timeBeforeMovingToLocation";
    // Brings the time since the turn to about 1.2 s, so the fighter must go back somewhere between
    // 0.8 s and 1.2 s after it.
    AdvanceScaled(0.4);
    EXPECT_EQ(ai.state, State::normal);
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), start), 0.2f);
}

TEST_F(DistractedTest, ChecksThePointThenReturnsToThePreviousState) {
    TovekAI& ai = DistractableFighter([](DistractedStateBehaviour&) {});
    // Alert differs from the state the fighter woke in, so ending in alert shows that the state
    // before the distraction is restored, not a fixed one.
    ai.SetState(State::alert);
    Step();
    ai.Distract({4, 0, 0});
    EXPECT_EQ(ai.previousState, State::alert);
    ASSERT_TRUE(StepUntil([&] { return FlatDistance(ai.GetTransform().Position(), {4, 0, 0}) < 0.7f; }, 5.0));
    EXPECT_EQ(ai.state, State::distracted);
    // The check lasts 1 s from the arrival, so the 1.5 s limit leaves half a second of slack.
    ASSERT_TRUE(StepUntil([&] { return ai.state != State::distracted; }, 1.5));
    EXPECT_EQ(ai.state, State::alert);
    // The fighter stays at the point it checked; going back to the earlier state does not walk it
    // back to where it started.
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), {4, 0, 0}), 0.7f);
}

TEST_F(DistractedTest, WhileToldToStayIdleItChecksWhereItStandsAndClearsTheOrder) {
    TovekAI& ai = DistractableFighter([](DistractedStateBehaviour&) {});
    ai.StayIdle();
    const engine::Vec3 start = ai.GetTransform().Position();
    ai.Distract({4, 0, 0});
    // The check of 1 s starts right away where the fighter stands, with no wait before moving: at
    // 0.9 s it is still distracted and at 1.1 s it is back to normal.
    AdvanceScaled(0.9);
    EXPECT_EQ(ai.state, State::distracted);
    AdvanceScaled(0.2);
    EXPECT_EQ(ai.state, State::normal);
    // The order is used up by the distraction, so the fighter is not held idle afterwards.
    EXPECT_FALSE(ai.stayIdle);
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), start), 0.2f);
}

TEST_F(DistractedTest, FromAStateWithoutPatrolItWalksWithTheAlertPatrolsSpeed) {
    TovekAI& ai = DistractableFighter([](DistractedStateBehaviour&) {});
    // Changed after the fighter woke, so the expected speed of 4 shows that the value is taken
    // from the live alert patrol.
    alert_->moveSpeed = 4.0f;
    // No behaviour is set up for this state, so there is no patrol speed of its own to walk with.
    ai.SetState(State::goingToCover);
    ai.Distract({4, 0, 0});
    ASSERT_EQ(ai.previousState, State::goingToCover);
    Step();
    EXPECT_FLOAT_EQ(distracted_->MoveSpeed(), 4.0f);
    ASSERT_TRUE(StepUntil(
        [&] {
            return FlatDistance(ai.GetTransform().Position(), {4, 0, 0}) < 0.7f;
        },
        5.0))
        << "a speed of 0 would leave it standing";
    ASSERT_TRUE(StepUntil([&] { return ai.state != State::distracted; }, 1.5));
    EXPECT_EQ(ai.state, State::goingToCover);
}

TEST_F(DistractedTest, ASearchWithNoReachablePointEndsAndReturns) {
    TovekAI& ai = DistractableFighter([](DistractedStateBehaviour& d) {
        d.timeToCheck = 0.3f;
        d.timeBeforeMovingToLocation = 0.1f;
        d.searchLocationRadius = true;
        d.searchPoints = 3;
        d.pointWaitTime = 0.3f;
        d.endSearchAnimTime = 0.3f;
    });
    // Distracted while the ground can still be walked on; the mesh is taken away only afterwards,
    // so the walk and the search have to cope with losing it midway.
    ai.Distract({3, 0, 0});
    ASSERT_EQ(ai.state, State::distracted);
    Object("/Ground").GetComponent<engine::NavMeshBox>()->area = engine::NavMeshArea::NotWalkable;
    Bake();  // no mesh left: no path, no point can be drawn
    // All the configured waits are 0.3 s or less, so 10 s is far more than a bounded search needs,
    // and running into the limit means that it kept trying.
    ASSERT_TRUE(StepUntil([&] { return ai.state != State::distracted; }, 10.0)) << "the search must end";
    EXPECT_EQ(ai.state, State::normal);
    EXPECT_TRUE(log.Contains("No navigation point found near"));
}

TEST_F(DistractedTest, SearchesItsPointsAroundTheLocationBeforeReturning) {
    TovekAI& ai = DistractableFighter([](DistractedStateBehaviour& d) {
        d.timeToCheck = 0.2f;
        d.timeBeforeMovingToLocation = 0.1f;
        d.searchLocationRadius = true;
        d.searchPoints = 2;
        d.pointWaitTime = 0.2f;
        // No other step of this test sets this clip, so seeing it play marks the end of the
        // search.
        d.endSearchAnim = "Shoot";
        d.endSearchAnimTime = 0.5f;
    });
    ai.Distract({3, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return distracted_->Searching(); }, 5.0));
    ASSERT_TRUE(StepUntil([&] { return ai.animManager.currentState == "Shoot"; }, 10.0));
    // The index equals searchPoints by the time the closing animation plays, so both points have
    // been dealt with.
    EXPECT_EQ(distracted_->SearchIndex(), 2);
    EXPECT_EQ(ai.state, State::distracted);
    // The closing animation lasts 0.5 s, and the fighter must leave the state within 0.7 s of its
    // start.
    ASSERT_TRUE(StepUntil([&] { return ai.state != State::distracted; }, 0.7));
    EXPECT_EQ(ai.state, State::normal);
}

// ---- Alert tag ----

class AlertTagTest : public ReactionBehaviourTest {
protected:
    // Needs BuildArena() first. The behaviour is added without naming a slot of the fighter; the
    // entry in vision.alertTags ties it to the tag "Noise" through behaviourScript. Leaving out
    // the alert patrol is deliberate in one test, which checks the message for it.
    TovekAI& TagFighter(bool withAlertPatrol, std::function<void(AlertTagBehaviour&)> settings,
                        engine::Vec3 position = {0, 0, 0}) {
        return Spawn(position, [&](TovekAI& f) {
            f.useNormalStateOnAwake = true;
            f.waypoints.randomize = false;
            AddBehaviour<NormalStateBehaviour>(f, &TovekAI::normalStateBehaviour).idleTime = {60.0f, 60.0f};
            if (withAlertPatrol)
                AddBehaviour<AlertStateBehaviour>(f, &TovekAI::alertStateBehaviour).idleTime = {60.0f, 60.0f};
            tag_ = &AddBehaviour<AlertTagBehaviour>(f);
            TovekAISpace::AlertTags entry;
            entry.alertTag = "Noise";
            entry.behaviourScript = tag_;
            f.vision.alertTags = {entry};
            settings(*tag_);
        });
    }
    // Stands in for the vision finding a tagged object: no such object exists in the arena. The
    // name has to match the "Noise" entry of TagFighter(), and both name and position are written
    // before the state is entered.
    void SeeTag(TovekAI& ai, engine::Vec3 where) {
        ai.sawAlertTagName = "Noise";
        ai.sawAlertTagPos = where;
        ai.SetState(State::sawAlertTag);
    }
    AlertTagBehaviour* tag_ = nullptr;
};

TEST_F(AlertTagTest, WithoutAnAlertPatrolItSaysSoOnceAndWaits) {
    BuildArena();
    TovekAI& ai = TagFighter(false, [](AlertTagBehaviour&) {});
    Step(2);
    SeeTag(ai, {3, 0, 3});
    Step(5);
    EXPECT_EQ(log.Count("Alert State Behaviour must be added for Alert Tag behaviour to function. Please add the "
                        "alert state behaviour."),
              1);
    // Without the patrol the fighter cannot go on to alert, so it stays in this state while the
    // message appears once in five frames.
    EXPECT_EQ(ai.state, State::sawAlertTag);
}

TEST_F(AlertTagTest, WithoutCheckingItReactsWhereItStandsThenTurnsAlert) {
    BuildArena();
    TovekAI& ai = TagFighter(true, [](AlertTagBehaviour& t) {
        t.onSightAnim = "Shoot";
        t.onSightDuration = 1.0f;
        t.reachedLocationAnim = "Idle";
        t.reachedLocationDuration = 0.5f;
    });
    Step(2);
    const engine::Vec3 start = ai.GetTransform().Position();
    SeeTag(ai, {3, 0, 3});
    // The reaction runs for 1 s and the reached-location part for 0.5 s. The checks fall at 0.9 s
    // (first clip), 1.3 s (second clip, same state) and 1.6 s, just past the total of 1.5 s, when
    // the fighter is alert.
    AdvanceScaled(0.9);
    EXPECT_EQ(ai.animManager.currentState, "Shoot");
    AdvanceScaled(0.4);
    EXPECT_EQ(ai.animManager.currentState, "Idle");
    EXPECT_EQ(ai.state, State::sawAlertTag);
    AdvanceScaled(0.3);
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), start), 0.2f);
}

TEST_F(AlertTagTest, CheckingWalksToTheObjectFirst) {
    BuildArena();
    TovekAI& ai = TagFighter(true, [](AlertTagBehaviour& t) {
        t.checkLocation = true;
        t.reachedLocationDuration = 0.5f;
    });
    Step(2);
    SeeTag(ai, {3, 0, 3});
    // The object is about 4.2 m away, so the 5 s must hold the sighting, the walk and the 0.5 s at
    // the location.
    ASSERT_TRUE(StepUntil([&] { return ai.state == State::alert; }, 5.0));
    EXPECT_LT(FlatDistance(ai.GetTransform().Position(), {3, 0, 3}), 0.7f);
}

struct CallCase {
    bool passesColliders;
    bool behindWallCalled;
};

class AlertTagCallTest : public AlertTagTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(AlertTagCallTest, CallsFightersInRangeAndBehindWallsOnlyWhenCallsPassColliders) {
    BuildArena();
    // The wall stands at x = -2, halfway between the caller at the origin and the fighter at x =
    // -4, and is 4 m wide, so it cuts their line of sight. The fighter at x = 4 has nothing in
    // between.
    AddBox("Wall", {-2, 1, 0}, {0.4f, 2, 4}, test::kObstacleLayer);
    TovekAI& caller = TagFighter(true, [](AlertTagBehaviour& t) {
        t.callOtherAgents = true;
        // Limits the call to the fighters' layer, so the wall is not itself among the objects
        // called.
        t.otherAgentsLayers = engine::LayerMask::Of({test::kFighterLayer});
        t.callPassesColliders = GetParam().passesColliders;
    });
    // The called fighters have no behaviours of their own, so their change of state and
    // destination comes from the call alone.
    auto calm = [](TovekAI& f) { f.useNormalStateOnAwake = true; };
    TovekAI& inSight = Spawn({4, 0, 0}, calm);
    TovekAI& behindWall = Spawn({-4, 0, 0}, calm);
    Step(2);
    SeeTag(caller, {3, 0, 3});
    // One frame is enough: the call goes out as the caller starts reacting, not after it has
    // walked to the object.
    Step();
    EXPECT_EQ(inSight.state, State::alert);
    EXPECT_TRUE(inSight.movedToLocation);
    // The called fighter is sent to the sighted object's position, not to where the caller stands.
    EXPECT_LT(FlatDistance(inSight.endDestination, {3, 0, 3}), 0.01f);
    EXPECT_EQ(behindWall.state, GetParam().behindWallCalled ? State::alert : State::normal);
}

// The fighter in sight is called in both cases; only the one behind the wall depends on the
// setting.
INSTANTIATE_TEST_SUITE_P(Walls, AlertTagCallTest, ::testing::Values(CallCase{false, false}, CallCase{true, true}));

}  // namespace
}  // namespace game
