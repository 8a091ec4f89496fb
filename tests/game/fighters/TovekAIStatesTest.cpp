// The fighter's state machine: slots, orders and their gates, death and revival, and the start of a fighter that
// is released after its creation frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/TovekAIBehaviour.h"
#include "game/fighters/TovekAIRagdollData.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

using State = TovekAI::State;

/// Counts how often the fighter switched it on and off.
class RecordingBehaviour final : public TovekAIBehaviour {
public:
    // A restart leaves Enabled() unchanged, so tests read these counts to tell a behaviour that
    // was switched off and on again from one that simply stayed on.
    int enters = 0;
    int exits = 0;

protected:
    void OnStateEnter() override { ++enters; }
    void OnStateExit() override { ++exits; }
};

class TovekAIStatesTest : public test::FighterFixture {
protected:
    // Builds the arena itself, so a test calls this once and adds its targets afterwards.
    // `configure` has run by the time this returns: tests fill local slot pointers inside it and
    // dereference them right after the call.
    TovekAI& Spawn(std::function<void(TovekAI&)> configure = {}, bool ragdoll = false) {
        BuildArena();
        test::FighterOptions options;
        options.ragdoll = ragdoll;
        options.configure = std::move(configure);
        return SpawnFighter(options);
    }
    // Matches the whole text of an entry, not a part of it. Expecting exactly 1 therefore also
    // proves that the message was not repeated.
    int LogCount(const std::string& line) {
        int n = 0;
        for (const auto& entry : log.Lines())
            if (entry.text == line) ++n;
        return n;
    }
};

TEST_F(TovekAIStatesTest, EachStateEnablesItsSlotAndAnEmptySlotKeepsThePreviousBehaviour) {
    RecordingBehaviour *normalSlot = nullptr, *alertSlot = nullptr, *hitSlot = nullptr;
    // The slots are filled inside the hook, before the fighter's first frame, so that the test can
    // see them held off and then enabled by the start.
    TovekAI& ai = Spawn([&](TovekAI& f) {
        f.useNormalStateOnAwake = true;
        normalSlot = &AddBehaviour<RecordingBehaviour>(f, &TovekAI::normalStateBehaviour);
        alertSlot = &AddBehaviour<RecordingBehaviour>(f, &TovekAI::alertStateBehaviour);
        hitSlot = &AddBehaviour<RecordingBehaviour>(f, &TovekAI::hitStateBehaviour);
    });
    RecordingBehaviour& normal = *normalSlot;
    RecordingBehaviour& alert = *alertSlot;
    RecordingBehaviour& hit = *hitSlot;
    EXPECT_FALSE(normal.Enabled()) << "held off until the fighter starts";
    Step();
    EXPECT_EQ(normal.enters, 1);
    EXPECT_EQ(ai.state, State::normal);
    EXPECT_TRUE(normal.Enabled());
    EXPECT_FALSE(alert.Enabled());
    EXPECT_FALSE(hit.Enabled());

    ai.SetState(State::attack);  // no attack behaviour: the normal one keeps driving
    // The frame matters: the fighter looks at its slots again in it, and the fallback to the
    // normal behaviour has to survive that.
    Step();
    EXPECT_TRUE(normal.Enabled());
    EXPECT_FALSE(alert.Enabled());

    ai.SetState(State::hit);
    EXPECT_TRUE(hit.Enabled());
    EXPECT_FALSE(normal.Enabled());
    // One enter and one exit in total: passing through attack with its empty slot did not switch
    // the normal behaviour off and on in between.
    EXPECT_EQ(normal.exits, 1);

    // A slot filled at run time is taken up at the next frame.
    auto& attack = AddBehaviour<RecordingBehaviour>(ai, &TovekAI::attackStateBehaviour);
    ai.SetState(State::attack);
    Step();
    EXPECT_TRUE(attack.Enabled());
    EXPECT_FALSE(hit.Enabled());
}

TEST_F(TovekAIStatesTest, ModesChooseTheCompanionAndCoverShooterSlots) {
    TovekAI& ai = Spawn([](TovekAI& f) {
        f.companionMode = true;
        f.coverShooterMode = true;
    });
    AddTarget("Player", {5, 0, 5}, "Player");
    auto& alert = AddBehaviour<RecordingBehaviour>(ai, &TovekAI::alertStateBehaviour);
    auto& companion = AddBehaviour<RecordingBehaviour>(ai, &TovekAI::companionBehaviour);
    auto& attack = AddBehaviour<RecordingBehaviour>(ai, &TovekAI::attackStateBehaviour);
    auto& shooter = AddBehaviour<RecordingBehaviour>(ai, &TovekAI::coverShooterBehaviour);
    Step();  // behaviours added to a live fighter: its first frame picks the slot
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_TRUE(companion.Enabled());
    EXPECT_FALSE(alert.Enabled());
    // The test never assigns companionTo; the fighter has found the player by itself during its
    // first frame.
    ASSERT_TRUE(ai.companionTo);
    EXPECT_EQ(ai.companionTo->Object().Name(), "Player");

    // With coverShooterMode on, returningToAlert also runs the cover shooter behaviour. The filled
    // attack and companion slots must stay off, as only one behaviour may drive the fighter.
    ai.SetState(State::returningToAlert);
    EXPECT_TRUE(shooter.Enabled());
    EXPECT_FALSE(attack.Enabled());
    EXPECT_FALSE(companion.Enabled());
}

TEST_F(TovekAIStatesTest, AValueOutsideTheStatesIsRefusedWithItsLogLine) {
    TovekAI& ai = Spawn();
    Step();
    // The cast is needed to pass a number that names no state. The fighter must keep the state it
    // had, here alert, rather than store the bad value.
    ai.SetState(static_cast<State>(12));
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_EQ(LogCount("Trying to set state to a value that is not defined."), 1);
}

TEST_F(TovekAIStatesTest, TheHitCooldownAllowsThreeReactionsUntilFiveSecondsPassWithoutAHit) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.useHitCooldown = true; });
    Step();
    int reactions = 0;
    // hitRegistered is cleared first, so finding it set afterwards can only mean that this very
    // call was accepted.
    const auto hitAndCount = [&] {
        ai.hitRegistered = false;
        ai.Hit();
        if (ai.hitRegistered) ++reactions;
    };
    // Accepted hits fall at 0 s, 1 s and 2 s. The refused one comes at 6.5 s, and the next
    // accepted one at 7.1 s.
    hitAndCount();
    AdvanceScaled(1.0);
    hitAndCount();
    AdvanceScaled(1.0);
    hitAndCount();
    EXPECT_EQ(reactions, 3);
    AdvanceScaled(4.5);  // 4.5 s after the third: still inside the window
    hitAndCount();
    EXPECT_EQ(reactions, 3) << "the fourth hit within 5 s of the previous one is ignored";
    // This is only 0.6 s after the refused hit, yet the next one is accepted: a refused hit does
    // not extend the window.
    AdvanceScaled(0.6);  // 5.1 s after the last accepted hit
    hitAndCount();
    hitAndCount();
    hitAndCount();
    EXPECT_EQ(reactions, 6) << "the count started again";
    // The three hits before this one came without any time between them, so a new round again
    // holds three and the fourth is refused.
    hitAndCount();
    EXPECT_EQ(reactions, 6);
    EXPECT_EQ(ai.state, State::hit);
}

TEST_F(TovekAIStatesTest, AHitFromTheCompanionIsNegatedAndAHitInCoverIsRemembered) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.companionMode = true; });
    engine::SceneObject& player = AddTarget("Player", {3, 0, 0}, "Player");
    Step();
    ai.Hit(&player, true);
    // Only the attacker is dropped: hitEnemy stays empty so that the fighter does not turn on its
    // own companion, while callOthersOnHit is set all the same.
    EXPECT_FALSE(ai.hitEnemy);
    EXPECT_TRUE(ai.callOthersOnHit);
    EXPECT_EQ(LogCount("Hit() called on companion. It has been negated. This is just a warning."), 1);

    // Leaves the hit state first, so that the hit state expected at the end comes from KnockOut().
    ai.ChangeState("alert");
    ai.SetState(State::goingToCover);
    // Set by hand, because no behaviour is in the slots here that would walk to a cover and take
    // it.
    ai.tookCover = true;
    // A knock-out shares the hit state with an ordinary hit; knockOutRegister is what tells the
    // two apart.
    ai.KnockOut(nullptr, false);
    EXPECT_TRUE(ai.hitWhileInCover);
    EXPECT_EQ(ai.knockOutRegister, 1);
    EXPECT_EQ(ai.state, State::hit);
}

TEST_F(TovekAIStatesTest, DeathRunsOnceAndChangeStateRevivesWithTheRagdollOffAndPosesRestored) {
    int deaths = 0;
    TovekAI& ai = Spawn(
        [](TovekAI& f) {
            f.destroyOnDeath = true;
            f.deathRagdollForce = {0, 0, 50};
        },
        true);
    ai.deathEvent.AddListener(this, [&] { ++deaths; });
    auto& alert = AddBehaviour<RecordingBehaviour>(ai, &TovekAI::alertStateBehaviour);
    Step();
    ASSERT_TRUE(alert.Enabled());
    const auto& bones = ai.GetRagdollColliders();
    // Fatal on a mismatch, since bones[0] is used below. Five is the number of colliders in the
    // fixture's ragdoll.
    ASSERT_EQ(bones.size(), 5u);
    // While the fighter lives, its bones are triggers that block nothing and kinematic bodies that
    // physics does not move. Death reverses both flags and revival has to set them again.
    for (const auto& bone : bones) {
        EXPECT_TRUE(bone->isTrigger);
        EXPECT_TRUE(bone->Object().GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_NE(bone->Object().GetComponent<TovekAIRagdollData>(), nullptr);
    }

    ai.Death();
    ai.Death();
    EXPECT_EQ(deaths, 1) << "the second death is ignored";
    EXPECT_EQ(ai.state, State::death);
    EXPECT_FALSE(alert.Enabled());
    EXPECT_FALSE(ai.navmeshAgent->Enabled());
    EXPECT_FALSE(ai.capsuleCollider->Enabled());
    EXPECT_FALSE(bones[0]->isTrigger);
    EXPECT_FALSE(bones[0]->Object().GetComponent<engine::Rigidbody>()->isKinematic);
    // destroyOnDeath only schedules the destruction, which leaves time for a revival to cancel it.
    EXPECT_TRUE(ai.IsInvoking(&TovekAI::DestroyMe));

    AdvanceScaled(1.0);  // the ragdoll falls and is pushed
    engine::Transform& hips = *ai.hipBone;
    // Copied as a local position, because the bone hangs under the fighter and a world position
    // would also change when the fighter moves.
    const engine::Vec3 restPose = hips.Object().GetComponent<TovekAIRagdollData>()->originalPos;
    // Proves that the hip really left its pose. Without this, the check after the revival would
    // pass even if nothing were restored.
    EXPECT_GT(engine::math::Distance(hips.LocalPosition(), restPose), 0.05f);

    // Unlike the SetState() calls elsewhere, this takes the state's name, and on a dead fighter it
    // undoes the death: pending destruction, capsule, agent, bone flags and pose.
    ai.ChangeState("alert");
    EXPECT_FALSE(ai.IsInvoking(&TovekAI::DestroyMe));
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_TRUE(ai.capsuleCollider->Enabled());
    EXPECT_TRUE(ai.navmeshAgent->Enabled());
    EXPECT_TRUE(bones[0]->isTrigger);
    EXPECT_TRUE(bones[0]->Object().GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_LT(engine::math::Distance(hips.LocalPosition(), restPose), 1e-4f);
    // The alert behaviour is checked only after a frame, while the components above are already
    // back when ChangeState() returns.
    Step();
    EXPECT_TRUE(alert.Enabled()) << "it patrols again";
    AdvanceScaled(6.0);
    EXPECT_TRUE(ai.Object().GetComponent<TovekAI>()) << "no destruction left pending";
}

TEST_F(TovekAIStatesTest, DeathWithoutRagdollPlaysTheDeathAnimationAndDisablesTheFighter) {
    TovekAI& ai = Spawn([](TovekAI& f) {
        f.deathAnim = "Death";
        f.useRagdoll = false;
    });
    Step();
    ai.Death();
    EXPECT_FALSE(ai.Enabled());
    EXPECT_EQ(ai.animManager.currentState, "Death");
    // Disabling a component stops its updates but not direct calls, so Hit() and Attack() have to
    // refuse by themselves.
    ai.Hit();
    ai.Attack();
    EXPECT_EQ(ai.state, State::death) << "a dead fighter ignores orders";
}

TEST_F(TovekAIStatesTest, AHipWithoutABodyGetsNoForceAndAWarning) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.useRagdoll = true; });
    // A bare child object with no Rigidbody. useRagdoll is on while the fixture's ragdoll is not
    // built, so this is the hip that Death() tries to push.
    engine::SceneObject& hip = engine().CreateObject("Hip", &ai.Object());
    ai.hipBone = &hip.GetTransform();
    Step();
    ai.Death();
    EXPECT_EQ(LogCount("The set hip bone doesn't have a Rigidbody component. No force will be applied."), 1);
}

TEST_F(TovekAIStatesTest, DeathDollPlaysTheAnimationThenDiesAsARagdollLater) {
    // Needs both an animation and a real ragdoll, since DeathDoll() plays the first and switches
    // to the second after its delay.
    TovekAI& ai = Spawn([](TovekAI& f) { f.deathAnim = "Death"; }, true);
    Step();
    ai.DeathDoll(0.5f, false, nullptr);
    EXPECT_EQ(ai.state, State::death);
    EXPECT_EQ(ai.animManager.currentState, "Death");
    // The state is already death during the delay, so the capsule is what tells the animated phase
    // from the ragdoll phase.
    EXPECT_TRUE(ai.capsuleCollider->Enabled()) << "not a ragdoll yet";
    // 0.6 s is just past the 0.5 s delay given above.
    AdvanceScaled(0.6);
    EXPECT_FALSE(ai.capsuleCollider->Enabled());
    EXPECT_FALSE(ai.Enabled());
}

TEST_F(TovekAIStatesTest, ADyingFighterCallsTheIdleFightersAroundIt) {
    BuildArena();
    test::FighterOptions dying;
    dying.configure = [](TovekAI& f) { f.agentLayersToDeathCall = engine::LayerMask::Of({test::kFighterLayer}); };
    TovekAI& victim = SpawnFighter(dying);
    // One options object serves both fighters, with name and position changed between the spawns.
    // The test sets no call radius and relies on it reaching x = 4 but not x = 15.
    test::FighterOptions near;
    near.name = "Near";
    near.position = {4, 0, 0};
    TovekAI& friendNear = SpawnFighter(near);
    near.name = "Far";
    near.position = {15, 0, 0};
    TovekAI& friendFar = SpawnFighter(near);
    engine::SceneObject& killer = AddTarget("Killer", {0, 0, 8});
    Step();
    victim.Death(true, &killer);
    EXPECT_EQ(friendNear.state, State::attack);
    // Zero stands for no place to check, so any other value shows that the called fighter was also
    // told where to go.
    EXPECT_NE(friendNear.checkEnemyPosition, engine::math::Zero());
    EXPECT_EQ(friendFar.state, State::alert) << "beyond the call radius";
}

TEST_F(TovekAIStatesTest, SetEnemyKeepsTheCurrentEnemyUnlessItLiesInsideTheNewOne) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.friendly = true; });
    engine::SceneObject& first = AddTarget("First", {0, 0, 6});
    engine::SceneObject& child = engine().CreateObject("Child", &first);
    engine::SceneObject& other = AddTarget("Other", {6, 0, 0});
    Step();
    // With false as the second argument the call stores the enemy's position but does not turn to
    // attack; the state is still alert further down.
    ai.SetEnemy(&first, false, false);
    EXPECT_FALSE(ai.friendly) << "setting an enemy clears friendly";
    EXPECT_EQ(ai.checkEnemyPosition, first.GetTransform().Position());

    ai.enemyToAttack = &child;  // what vision would have found
    // Asks for an attack, yet neither position nor state may change: Other is not an ancestor of
    // the current enemy.
    ai.SetEnemy(&other, true, false);
    EXPECT_EQ(ai.checkEnemyPosition, first.GetTransform().Position()) << "another character changes nothing";
    EXPECT_EQ(ai.state, State::alert);
    ai.SetEnemy(&first, true, false);
    EXPECT_EQ(ai.state, State::attack) << "the current enemy lies inside the new object's hierarchy";
}

TEST_F(TovekAIStatesTest, SetEnemyOffTheMeshFallsBackToTheNearestReachablePointOrToAlert) {
    TovekAI& ai = Spawn();
    // The ground ends at x = 20, so Edge lies 0.8 m outside it while Far lies 40 m outside.
    engine::SceneObject& edge = AddTarget("Edge", {20.8f, 0, 0});  // just off the 40 m ground
    engine::SceneObject& far = AddTarget("Far", {60, 0, 0});
    Step();
    ai.SetEnemy(&edge, true, false);
    EXPECT_EQ(ai.state, State::attack);
    // The stored point must lie on the mesh, close to its border, instead of at the enemy's own x
    // of 20.8. The extra 0.01 allows for rounding.
    EXPECT_LT(ai.checkEnemyPosition.x, 20.01f);
    EXPECT_GT(ai.checkEnemyPosition.x, 19.0f);

    // Starts from normal, so that ending in alert can only be the work of SetEnemy().
    ai.SetState(State::normal);
    ai.SetEnemy(&far, true, false);
    EXPECT_EQ(ai.state, State::alert) << "nothing reachable near it";
}

TEST_F(TovekAIStatesTest, SetTargetRefusesWithItsMessages) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.companionMode = true; });
    engine::SceneObject& player = AddTarget("Player", {5, 0, 0}, "Player");
    engine::SceneObject& a = AddTarget("A", {0, 0, 5});
    engine::SceneObject& b = AddTarget("B", {-5, 0, 0});
    Step();
    ai.SetTarget(nullptr);
    ai.SetTarget(&player);
    // Accepted because the two refused calls before it left no enemy behind. The order matters: B
    // can be refused only once A is the target.
    ai.SetTarget(&a, false, true);
    EXPECT_EQ(ai.enemyToAttack.Get(), &a);
    EXPECT_EQ(ai.state, State::attack);
    ai.SetTarget(&b);
    EXPECT_EQ(LogCount("There is no passed enemy."), 1);
    EXPECT_EQ(LogCount("You can't SetTarget() on the companion. Companion Mode needs to be turned off first."), 1);
    EXPECT_EQ(LogCount("Can't call SetTarget() when there's already a target chosen by the AI."), 1);
}

struct DistractCase {
    const char* name;
    State state;
    bool canDistract;
    bool companion;
    // Whether the fighter is already on its way to the same point when the tested distraction
    // comes.
    bool sameDestination;
    bool accepted;
};

class TovekAIDistractTest : public TovekAIStatesTest, public ::testing::WithParamInterface<DistractCase> {};

TEST_P(TovekAIDistractTest, Gates) {
    const DistractCase& c = GetParam();
    TovekAI& ai = Spawn([&](TovekAI& f) {
        f.canDistract = c.canDistract;
        f.companionMode = c.companion;
    });
    Step();
    ai.SetState(c.state);
    const engine::Vec3 noise{6, 0, 4};
    if (c.sameDestination) {  // a first distraction sent it there; it is back in its state, still walking there
        ai.Distract(noise);
        ASSERT_EQ(ai.state, State::distracted);
        ai.SetState(c.state);
    }
    ai.Distract(noise);
    // Compares two truth values, so one line checks both the accepted and the refused cases.
    EXPECT_EQ(ai.state == State::distracted, c.accepted) << c.name;
    if (c.accepted) {
        EXPECT_EQ(ai.previousState, c.state);
        EXPECT_LT(engine::math::Distance(ai.endDestination, noise), 0.01f);
    }
}

// The last case differs from the first only in sameDestination, which pins its refusal on the
// destination alone.
INSTANTIATE_TEST_SUITE_P(
    TovekAI, TovekAIDistractTest,
    ::testing::Values(DistractCase{"alert", State::alert, true, false, false, true},
                      DistractCase{"normal", State::normal, true, false, false, true},
                      DistractCase{"going to cover", State::goingToCover, true, false, false, true},
                      DistractCase{"attack", State::attack, true, false, false, false},
                      DistractCase{"hit", State::hit, true, false, false, false},
                      DistractCase{"cannot be distracted", State::alert, false, false, false, false},
                      DistractCase{"companion", State::alert, true, true, false, false},
                      DistractCase{"already walking there", State::alert, true, false, true, false}),
    [](const ::testing::TestParamInfo<DistractCase>& param) {
        // GoogleTest does not accept spaces in generated test names, while the case names keep
        // them for readable failure messages.
        std::string name = param.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(TovekAIStatesTest, ADistractionWhileDistractedRestartsTheBehaviourAndKeepsThePreviousState) {
    RecordingBehaviour* slot = nullptr;
    TovekAI& ai =
        Spawn([&](TovekAI& f) { slot = &AddBehaviour<RecordingBehaviour>(f, &TovekAI::distractedStateBehaviour); });
    RecordingBehaviour& distracted = *slot;
    Step();
    // returningToAlert is a passing state, so the distraction must store alert as the state to go
    // back to. Compare going to cover above, which is stored as it is.
    ai.SetState(State::returningToAlert);
    ai.Distract({4, 0, 4});
    EXPECT_EQ(ai.previousState, State::alert);
    EXPECT_EQ(distracted.enters, 1);
    // A different point, as a second distraction to the same one could be refused. Storing
    // distracted as the previous state here would lose the state to go back to.
    ai.Distract({-4, 0, 4});
    EXPECT_EQ(distracted.enters, 2) << "restarted";
    EXPECT_EQ(ai.previousState, State::alert);
    EXPECT_EQ(ai.state, State::distracted);
}

TEST_F(TovekAIStatesTest, IgnoreEnemyInNormalWithoutFallBackPointsTurnsAlertAndStays) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.useNormalStateOnAwake = true; });
    Step();
    // Set by hand to show that IgnoreEnemy() withdraws a standing attack order.
    ai.isAttacking = true;
    ai.IgnoreEnemy(nullptr);
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_FALSE(ai.isAttacking);
    EXPECT_FALSE(ai.movedToLocation);

    // A single point leaves no choice between points, so the destination can be compared exactly.
    ai.fallBackPoints = {{5, 0, 5}};
    ai.IgnoreEnemy(nullptr);
    EXPECT_TRUE(ai.movedToLocation);
    EXPECT_TRUE(ai.stayAlertUntilPos);
    EXPECT_EQ(ai.endDestination, engine::Vec3(5, 0, 5));
}

TEST_F(TovekAIStatesTest, OrdersAndTheirStateGates) {
    TovekAI& ai = Spawn([](TovekAI& f) { f.useNormalStateOnAwake = true; });
    engine::SceneObject& enemy = AddTarget("Enemy", {0, 0, 5});
    Step();
    ai.Attack();
    EXPECT_FALSE(ai.isAttacking) << "no enemy";
    ai.enemyToAttack = &enemy;
    ai.SetState(State::hit);
    ai.Attack();
    // During a hit the order is stored without a change of state; Surprised() and
    // TurnToAttackState() below may not break the hit off either.
    EXPECT_TRUE(ai.isAttacking);
    EXPECT_EQ(ai.state, State::hit);
    ai.Surprised();
    ai.TurnToAttackState();
    EXPECT_EQ(ai.state, State::hit);
    ai.StopAttack();
    EXPECT_FALSE(ai.isAttacking);

    ai.ChangeState("normal");
    ai.StayIdle();
    EXPECT_TRUE(ai.stayIdle);
    // The flag alone is not enough: after the switch to attack IsIdle() answers false, although
    // the test never clears the flag.
    ai.isIdle = true;
    EXPECT_TRUE(ai.IsIdle());
    ai.SetState(State::attack);
    EXPECT_FALSE(ai.IsIdle());
    // Withdraws the earlier order first, so that a false stayIdle afterwards shows the new order
    // was refused in attack.
    ai.IgnoreStayIdle();
    ai.StayIdle();
    EXPECT_FALSE(ai.stayIdle);
    EXPECT_EQ(LogCount("StayIdle() only works when the AI is in normal, alert and distracted states."), 1);

    ai.ChangeState("normal");
    ai.MoveToLocation({3, 0, 3});
    EXPECT_TRUE(ai.movedToLocation);
    ai.SetState(State::attack);
    // The move is dropped in the fighter's own frame, so the check needs this step after the
    // change of state.
    Step();
    EXPECT_FALSE(ai.movedToLocation) << "a location move is dropped outside normal and alert";
    EXPECT_TRUE(ai.ignoreMoveToLocation);
}

TEST_F(TovekAIStatesTest, AFighterDisabledInItsCreationFrameStartsCleanlyWhenReleased) {
    BuildArena();
    RecordingBehaviour* slot = nullptr;
    test::FighterOptions options;
    options.configure = [&](TovekAI& f) { slot = &AddBehaviour<RecordingBehaviour>(f, &TovekAI::alertStateBehaviour); };
    TovekAI& ai = SpawnFighter(options);
    RecordingBehaviour& alert = *slot;
    ai.SetEnabled(false);  // the team battle holds its fighters for a countdown
    EXPECT_FALSE(alert.Enabled());
    AdvanceScaled(3.0);
    EXPECT_EQ(alert.enters, 0);
    // Still at the value it has before a start, though three seconds have passed: a disabled
    // fighter must not start.
    EXPECT_EQ(ai.waypointIndex, -1);

    ai.SetEnabled(true);
    Step();
    EXPECT_EQ(ai.state, State::alert);
    EXPECT_TRUE(alert.Enabled());
    // Exactly one enter: the behaviour was not started once at creation and again at release.
    EXPECT_EQ(alert.enters, 1);
    EXPECT_TRUE(ai.navmeshAgent->Enabled());
    EXPECT_TRUE(ai.agentAudio);
    EXPECT_EQ(ai.StartPosition, ai.GetTransform().Position());
    // A late start that used something not set up yet would show as an error entry; its text is
    // printed to name it.
    for (const auto& entry : log.Lines()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace
}  // namespace game
