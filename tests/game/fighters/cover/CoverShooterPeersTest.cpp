// What the cover shooter takes from the rest of the fighter set: the enemy's manager (taken, never joined, and
// obeyed when it calls its attackers off), the alert patrol's walk while searching and its first idle animation
// before the return to alert, and calls into a fight between cover shooters and attack fighters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "tests/game/fighters/cover/CoverArena.h"

namespace game {
namespace {

using TovekAISpace::AttackEnemyCover;
using TovekAISpace::CoverShooterBehaviour;
using TovekAISpace::FirstSightDecision;
using State = TovekAI::State;

// Runs a cover shooter beside another component or fighter and reads the outcome from its state,
// animation, position and shot times. The fixture settles the shooter's first decision, its use of
// cover and its firing interval, so what differs between tests is the component beside it. The
// manager and patrol tests build the arena, spawn the shooter, place the target and then step; the
// patrol tests also hide the target to end the fight. The call tests have a fixture of their own,
// pairing a caller that sees the target with a callee that can't.
class CoverShooterPeersTest : public test::CoverArena {
protected:
    /// A shooter that fights from where it stands at once and stays, with an alert patrol in its alert slot.
    test::Shooter SpawnPatrollingShooter(const std::function<void(CoverShooterBehaviour&)>& tune = {}) {
        test::Shooter s = SpawnShooter({0, 0, 0}, 0.0f, [&](CoverShooterBehaviour& sh, auto&) {
            sh.firstSightDecision = FirstSightDecision::AlwaysAttack;
            sh.attackEnemyCover = AttackEnemyCover::AlwaysAttackEnemy;
            sh.braveMeter = 10;
            sh.shootEvery = {1.0f, 1.0f};
            // Runs after the defaults above, so a test can override any of them as well as add its
            // own settings.
            if (tune) tune(sh);
        });
        // The patrol joins before the first frame is stepped, so the shooter has it from the start
        // of the fight.
        patrol = &AddBehaviour<AlertStateBehaviour>(*s.ai, &TovekAI::alertStateBehaviour);
        patrol->moveSpeed = 1.5f;
        patrol->moveAnim = "Walk";
        patrol->idleAnim = {"TurnLeft", "TurnRight"};
        return s;
    }

    // Set by SpawnPatrollingShooter to the patrol of the latest shooter; null until that has been
    // called.
    AlertStateBehaviour* patrol = nullptr;
};

// ---- The enemy's manager ----

class ManagerCallsTest : public CoverShooterPeersTest, public ::testing::WithParamInterface<bool> {};

// Both runs must end in the attack state: calling attackers off stops the shots, not the fight
// itself. With an order every second, 4 s leave ample time for the two shots expected when calls
// are on.
TEST_P(ManagerCallsTest, TheShooterTakesTheEnemysManagerNeverJoinsItAndHoldsFireWhenItCallsAttackersOff) {
    const bool callEnemies = GetParam();
    BuildArena();
    test::Shooter s = SpawnPatrollingShooter();
    engine::SceneObject& enemy = AddTarget("Enemy", {0, 0, 10});
    // Puts the manager on the enemy before any frame runs, so the shooter meets one that already
    // exists. The count of 1 below would become 2 if the shooter added its own.
    TovekAIEnemyManager::On(enemy).callEnemies = callEnemies;
    AdvanceScaled(4.0);

    EXPECT_EQ(s.ai->state, State::attack);
    EXPECT_EQ(enemy.GetComponents<TovekAIEnemyManager>().size(), 1u);
    EXPECT_FALSE(enemy.GetComponent<TovekAIEnemyManager>()->IsScheduled(*s.ai));
    if (callEnemies)
        EXPECT_GE(s.shots->size(), 2u);
    else
        EXPECT_TRUE(s.shots->empty());
}

INSTANTIATE_TEST_SUITE_P(CallEnemies, ManagerCallsTest, ::testing::Bool());

// Nothing here puts a manager on the enemy, so the one found at the end was added while the
// shooter fought. Two seconds are about 120 frames, enough for a manager added per frame to show
// up as a count above 1.
TEST_F(CoverShooterPeersTest, AManagerMissingOnTheEnemyIsAddedOnce) {
    BuildArena();
    test::Shooter s = SpawnPatrollingShooter();
    engine::SceneObject& enemy = AddTarget("Enemy", {0, 0, 10});
    AdvanceScaled(2.0);
    EXPECT_EQ(enemy.GetComponents<TovekAIEnemyManager>().size(), 1u);
    EXPECT_FALSE(enemy.GetComponent<TovekAIEnemyManager>()->IsScheduled(*s.ai));
}

// ---- The alert patrol's walk ----

TEST_F(CoverShooterPeersTest, SearchesAtTheAlertPatrolsPaceWithItsWalkingAnimation) {
    BuildArena();
    test::Shooter s = SpawnPatrollingShooter([](CoverShooterBehaviour& sh) {
        // The search starts 0.2 s after the target is lost and has a single point. The 5 s wait
        // there keeps the fighter from moving on through further stages during most of the
        // measured 6 s.
        sh.searchLocationRadius = true;
        sh.timeToStartSearch = 0.2f;
        sh.searchPoints = 1;
        sh.pointWaitTime = 5.0f;
    });
    engine::SceneObject& enemy = AddTarget("Enemy", {0, 0, 6});
    AdvanceScaled(1.0);
    ASSERT_EQ(s.ai->state, State::attack);
    // Hiding the target is what turns the fight into a search; the assertion before it makes sure
    // there was a fight to lose.
    enemy.SetActive(false);

    int walkingFrames = 0;
    float fastestWalkStep = 0.0f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        const engine::Vec3 before = s.ai->GetTransform().Position();
        Step();
        // The animation is read after the step, so a frame counts only if it ended in the walk.
        // Running or idle frames can't affect the measured pace.
        if (s.ai->animManager.currentState != "Walk") continue;
        const engine::Vec3 after = s.ai->GetTransform().Position();
        // Takes the largest ground distance of a single frame, ignoring height. Slower frames
        // while starting, turning or stopping therefore don't pull the result down as an average
        // would.
        fastestWalkStep = std::max(fastestWalkStep, std::hypot(after.x - before.x, after.z - before.z));
        ++walkingFrames;
    }
    // More than half a second of walking is required, so the speed check can't rest on a few stray
    // frames.
    EXPECT_GT(walkingFrames, 30);
    EXPECT_NEAR(fastestWalkStep, 1.5f / 60.0f, 0.005f);  // the patrol's 1.5 m/s, not the shooter's run
}

TEST_F(CoverShooterPeersTest, WaitsToReturnToAlertInTheAlertPatrolsFirstIdleAnimation) {
    BuildArena();
    // Holds the fighter in returningToAlert for 2 s, well beyond the 10 frames (about 0.17 s)
    // stepped before the animation is read.
    test::Shooter s = SpawnPatrollingShooter([](CoverShooterBehaviour& sh) { sh.returnPatrolTime = 2.0f; });
    engine::SceneObject& enemy = AddTarget("Enemy", {0, 0, 6});
    AdvanceScaled(1.0);
    ASSERT_EQ(s.ai->state, State::attack);
    enemy.SetActive(false);
    // Stops on the first frame of the return, with 5 s as the limit; the assertion after it tells
    // a timeout from a real change of state.
    for (int frame = 0; frame < 60 * 5 && s.ai->state != State::returningToAlert; ++frame) Step();
    ASSERT_EQ(s.ai->state, State::returningToAlert);
    Step(10);
    EXPECT_EQ(s.ai->animManager.currentState, "TurnLeft");
}

// ---- Calls between cover shooters and attack fighters ----

struct CallCase {
    // Becomes the suffix of the generated test name, so it must be unique and use only characters
    // that GoogleTest accepts there.
    const char* name;
    bool callerIsShooter;
    bool calleeIsShooter;
    // Sets the callee's receiveCallFromOthers and also selects which outcome is expected.
    bool calleeReceives;
};

class MixedCallsTest : public test::CoverArena, public ::testing::WithParamInterface<CallCase> {
protected:
    /// A fighter with the attack behaviour in its attack slot, seeing "Player" targets every frame.
    TovekAI& SpawnAttackFighter(std::string name, engine::Vec3 position, float yaw,
                                const std::function<void(TovekAISpace::AttackStateBehaviour&)>& tune) {
        test::FighterOptions options;
        options.name = std::move(name);
        options.position = position;
        options.yaw = yaw;
        options.configure = [](TovekAI& ai) {
            ai.useAlertStateOnAwake = true;
            ai.vision.hostileTags = {"Player"};
            ai.vision.hostileAndAlertLayers = engine::LayerMask::Of({test::kTargetLayer});
            ai.vision.layersToDetect = engine::LayerMask::Of({test::kObstacleLayer});
            ai.vision.pulseRate = 0;
        };
        TovekAI& ai = SpawnFighter(options);
        auto& attack = AddBehaviour<TovekAISpace::AttackStateBehaviour>(ai, &TovekAI::attackStateBehaviour);
        attack.idleAnim = "Idle";
        attack.moveAnim = "Run";
        // Called without a check for an empty function, unlike the tune of SpawnShooter, so
        // callers must pass one.
        tune(attack);
        return ai;
    }
};

TEST_P(MixedCallsTest, ACallReachesTheOtherKindOfFighterOnlyWhenItsFightingBehaviourAccepts) {
    const CallCase& c = GetParam();
    BuildArena();
    AddTarget("Target", {0, 0, 8});
    const engine::LayerMask fighters = engine::LayerMask::Of({test::kFighterLayer});
    // The caller sees the target; the callee, 6 m to the side and looking away, sees nothing by itself.
    TovekAI* callee = nullptr;
    if (c.calleeIsShooter) {
        callee = SpawnShooter({-6, 0, 0}, 180.0f, [&](CoverShooterBehaviour& sh, auto&) {
                     sh.receiveCallFromOthers = c.calleeReceives;
                 }).ai;
    } else {
        callee = &SpawnAttackFighter("Callee", {-6, 0, 0}, 180.0f,
                                     [&](auto& a) { a.receiveCallFromOthers = c.calleeReceives; });
    }
    // Facing away isn't relied on alone: with no hostile tags the callee can't pick the target
    // itself, so a change of its state has to come from the call. This is done before the first
    // step, while it has seen nothing.
    callee->vision.hostileTags.clear();
    TovekAI* caller = nullptr;
    if (c.callerIsShooter) {
        caller = SpawnShooter(
                     {0, 0, 0}, 0.0f,
                     [&](CoverShooterBehaviour& sh, auto&) {
                         sh.firstSightDecision = FirstSightDecision::AlwaysAttack;
                         sh.braveMeter = 10;
                         sh.callOthers = true;
                         // Reaches past the 6 m between the two fighters, so distance is never the
                         // reason a call goes unanswered.
                         sh.callRadius = 10.0f;
                         sh.agentLayersToCall = fighters;
                     },
                     "Caller")
                     .ai;
    } else {
        caller = &SpawnAttackFighter("Caller", {0, 0, 0}, 0.0f, [&](auto& a) {
            a.callOthers = true;
            a.callRadius = 10.0f;
            a.agentLayersToCall = fighters;
        });
    }
    Step(10);
    ASSERT_EQ(caller->state, State::attack);
    // An accepted call brings both the attack state and a position to check. A refused one must
    // leave no trace: still alert, with the position at zero.
    if (c.calleeReceives) {
        EXPECT_EQ(callee->state, State::attack);
        EXPECT_NE(callee->checkEnemyPosition, engine::math::Zero());
    } else {
        EXPECT_EQ(callee->state, State::alert);
        EXPECT_EQ(callee->checkEnemyPosition, engine::math::Zero());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MixedCallsTest,
                         ::testing::Values(CallCase{"AttackerCallsAcceptingShooter", false, true, true},
                                           CallCase{"AttackerCallsDeafShooter", false, true, false},
                                           CallCase{"ShooterCallsAcceptingAttacker", true, false, true},
                                           CallCase{"ShooterCallsDeafAttacker", true, false, false},
                                           CallCase{"ShooterCallsAcceptingShooter", true, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
