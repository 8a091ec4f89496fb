// Attack orders: the fighter closes in and attacks when its isAttacking order is set (by the enemy manager or its
// own interval timer), gives way to nobody while attacking, and holds back when it cannot see the enemy.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "tests/game/fighters/attack/AttackFixture.h"

namespace game {
namespace {

using test::AttackFixture;
using TovekAISpace::Attacks;

class AttackOrdersTest : public AttackFixture {
protected:
    static Attacks Swing(float duration) {
        Attacks swing;
        swing.attackAnim = "Hit";
        swing.attackDuration = duration;
        swing.animT = 0.1f;
        return swing;
    }
    int events = 0;
    void CountEvents(TovekAISpace::AttackStateBehaviour& attack) {
        attack.attackEvent.AddListener(this, [this] { ++events; });
    }
};

TEST_F(AttackOrdersTest, AnOrderClosesInAttacksWithPriorityZeroAndEnds) {
    BuildArena();
    AddTarget("Target", {0.0f, 0.0f, 8.0f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) { a.attacks = {Swing(1.0f)}; });
    CountEvents(*rig.attack);
    Step(60);
    ASSERT_TRUE(rig.attack->IsIdle());
    engine::NavMeshAgent& agent = *rig.ai->navmeshAgent;
    const int priority = agent.avoidancePriority;

    rig.ai->Attack();
    Step(30);  // chases to within attackDistance 1 m
    EXPECT_EQ(events, 0);
    for (int i = 0; i < 60 * 2 && events == 0; ++i) Step();
    ASSERT_EQ(events, 1);
    EXPECT_LE(rig.ai->distanceToEnemy, 1.0f);
    EXPECT_EQ(rig.attack->chosenAttackIndex, 0);
    EXPECT_TRUE(rig.attack->AttackRunning());
    Step(2);
    EXPECT_EQ(agent.avoidancePriority, 0);
    EXPECT_EQ(rig.ai->animManager.currentState, "Hit");

    Step(60);  // the attack lasts 1 s
    EXPECT_FALSE(rig.ai->isAttacking);
    EXPECT_FALSE(rig.attack->AttackRunning());
    EXPECT_EQ(agent.avoidancePriority, priority);
    EXPECT_EQ(events, 1);
}

TEST_F(AttackOrdersTest, TheManagerOrdersTheAttackOnItsTimer) {
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 3.0f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) {
        a.attacks = {Swing(0.5f)};
        a.distanceFromEnemy = 3.0f;
        a.attackDistance = 3.0f;
    });
    CountEvents(*rig.attack);
    Step(30);
    auto* manager = target.GetComponent<TovekAIEnemyManager>();
    ASSERT_NE(manager, nullptr);
    manager->attackTimer = 1.0f;
    Step(80);
    EXPECT_EQ(events, 1);

    manager->callEnemies = false;  // fighters attacking this target hold back
    rig.ai->isAttacking = true;
    Step(60 * 2);
    EXPECT_FALSE(rig.ai->isAttacking);
    EXPECT_EQ(events, 1);
}

TEST_F(AttackOrdersTest, IntervalsAttackOnTheirOwnTimerWithoutTheManager) {
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 1.5f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) {
        a.attacks = {Swing(0.5f)};
        a.attackInIntervals = true;
        a.attackInIntervalsTime = {1.0f, 1.0f};
        a.distanceFromEnemy = 2.0f;
        a.attackDistance = 2.0f;
    });
    CountEvents(*rig.attack);
    Step(5);
    ASSERT_EQ(rig.ai->state, TovekAI::State::attack);
    EXPECT_TRUE(rig.attack->IntervalArmed());
    auto* manager = target.GetComponent<TovekAIEnemyManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsScheduled(*rig.ai));

    // One attack per interval plus its 0.5 s: at 1 s, about 2.5 s, about 4 s.
    Step(60 * 4 + 30);
    EXPECT_EQ(events, 3);
}

TEST_F(AttackOrdersTest, AnOrderWithoutAttacksIsCancelledAtOnce) {
    BuildArena();
    AddTarget("Target", {0.0f, 0.0f, 0.9f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f});
    Step(10);
    rig.ai->isAttacking = true;
    Step(1);
    EXPECT_FALSE(rig.ai->isAttacking);
}

// A wall on the tested layers between the fighter and the enemy: the fighter stands in its idle stance and keeps
// the order pending.
TEST_F(AttackOrdersTest, ABlockedLineOfSightKeepsTheOrderPendingInTheIdleStance) {
    BuildArena();
    AddTarget("Target", {0.0f, 0.0f, 3.0f});
    AddBox("Glass", {0.0f, 1.0f, 1.5f}, {3.0f, 2.0f, 0.1f}, test::kObstacleLayer, "Untagged", false);
    test::Attacker rig = SpawnAttacker(
        {0.0f, 0.0f, 0.0f},
        [](auto& a) {
            a.attacks = {Swing(0.5f)};
            a.distanceFromEnemy = 4.0f;
            a.attackDistance = 4.0f;
            a.layersCheckOnAttacking = engine::LayerMask::Of({test::kObstacleLayer});
        },
        [](TovekAI& ai) { ai.vision.layersToDetect = engine::LayerMask::Nothing(); });  // sees through the glass
    CountEvents(*rig.attack);
    Step(10);
    rig.ai->isAttacking = true;
    Step(60);
    EXPECT_TRUE(rig.ai->isAttacking);
    EXPECT_TRUE(rig.attack->IsIdle());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(rig.ai->animManager.currentState, "Idle");
}

}  // namespace
}  // namespace game
