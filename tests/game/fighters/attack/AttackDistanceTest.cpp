// The attack behaviour keeps its distance: it chases to distanceFromEnemy, stays idle within the jitter margin,
// backs away from an enemy that comes too close, and holds or walks next to an enemy it cannot reach.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "tests/game/fighters/attack/AttackFixture.h"

namespace game {
namespace {

using test::AttackFixture;

class AttackDistanceTest : public AttackFixture {};

TEST_F(AttackDistanceTest, ChasesToTheKeptDistanceThenStandsIdleFacingTheEnemy) {
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 15.0f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f});
    Step(60 * 5);

    EXPECT_EQ(rig.ai->state, TovekAI::State::attack);
    EXPECT_TRUE(rig.attack->IsIdle());
    EXPECT_LE(rig.ai->distanceToEnemy, 5.0f);
    EXPECT_GT(rig.ai->distanceToEnemy, 4.7f);
    // The enemy got a manager, and the fighter waits for its turn there.
    auto* manager = target.GetComponent<TovekAIEnemyManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsScheduled(*rig.ai));
    EXPECT_EQ(rig.ai->animManager.currentState, "Idle");
}

struct MarginCase {
    float newDistance;  // metres from the fighter to the enemy's surface
    bool chases;
};

class AttackMarginTest : public AttackFixture, public ::testing::WithParamInterface<MarginCase> {};

// d^2 - m^2 <= m + 2 with m = 5: an idle fighter stays put up to about 5.66 m and chases beyond it.
TEST_P(AttackMarginTest, AnIdleFighterChasesOnlyBeyondTheMargin) {
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 5.3f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f});
    Step(60);
    ASSERT_TRUE(rig.attack->IsIdle());
    const engine::Vec3 before = rig.ai->GetTransform().Position();

    target.GetTransform().SetPosition({0.0f, 0.0f, GetParam().newDistance + 0.3f});
    Step(20);
    const float moved = Flat(before, rig.ai->GetTransform().Position());
    if (GetParam().chases)
        EXPECT_GT(moved, 0.3f);
    else
        EXPECT_LT(moved, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Margin, AttackMarginTest,
                         ::testing::Values(MarginCase{5.4f, false}, MarginCase{5.6f, false}, MarginCase{5.8f, true},
                                           MarginCase{7.0f, true}));

TEST_F(AttackDistanceTest, BacksAwayFromAnEnemyThatComesTooClose) {
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 5.0f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) {
        a.moveBackwards = true;
        a.moveBackwardsDistance = 3.0f;
        a.moveBackwardsAnim = "Walk";
    });
    Step(30);
    target.GetTransform().SetPosition({0.0f, 0.0f, 1.5f});
    Step(10);
    EXPECT_EQ(rig.ai->animManager.currentState, "Walk");
    EXPECT_FALSE(rig.attack->IsIdle());
    Step(60 * 2);
    // It walked backwards (still facing the enemy) until the enemy was no longer closer than 3 m.
    EXPECT_LT(rig.ai->GetTransform().Position().z, -0.5f);
    EXPECT_GT(rig.ai->GetTransform().Forward().z, 0.9f);
    EXPECT_GT(rig.ai->distanceToEnemy, 2.9f);
}

TEST_F(AttackDistanceTest, BacksAwayOnlyWhenNothingIsBehind) {
    BuildArena();
    AddTarget("Target", {0.0f, 0.0f, 2.0f});
    AddBox("Wall", {0.0f, 1.0f, -0.7f}, {4.0f, 2.0f, 0.2f}, test::kObstacleLayer, "Untagged", false);
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) {
        a.moveBackwards = true;
        a.moveBackwardsDistance = 3.0f;
        a.strafeLayersToAvoid = engine::LayerMask::Of({test::kObstacleLayer});
    });
    Step(60);
    EXPECT_TRUE(rig.attack->IsIdle());
    EXPECT_NEAR(rig.ai->GetTransform().Position().z, 0.0f, 0.01f);
}

// An enemy on top of a crate cannot be reached: the melee fighter holds its position and drops its attack order,
// the ranged one walks to the nearest reachable point next to the crate.
TEST_F(AttackDistanceTest, AnUnreachableEnemyIsHeldOffByMeleeAndApproachedByRanged) {
    BuildArena();
    AddBox("Crate", {0.0f, 1.5f, 12.0f}, {2.0f, 3.0f, 2.0f}, test::kObstacleLayer);
    engine::SceneObject& target = AddTarget("Target", {0.0f, 3.0f, 12.0f});
    const auto lookUp = [](TovekAI& ai) { ai.vision.maxSightLevel = 3.0f; };
    test::Attacker melee = SpawnAttacker({-3.0f, 0.0f, 0.0f}, {}, lookUp, 0.0f, "Melee");
    test::Attacker ranged = SpawnAttacker(
        {3.0f, 0.0f, 0.0f},
        [](auto& a) {
            a.ranged = true;
            a.distanceFromEnemy = 3.5f;
        },
        lookUp, 0.0f, "Ranged");
    Step(20);
    ASSERT_EQ(melee.ai->enemyToAttack.Get(), &target);
    melee.ai->isAttacking = true;
    Step(60 * 4);

    EXPECT_FALSE(melee.attack->IsReachable());
    EXPECT_FALSE(melee.ai->isAttacking);
    EXPECT_LT(Flat(melee.ai->GetTransform().Position(), {-3.0f, 0.0f, 0.0f}), 0.05f);

    EXPECT_FALSE(ranged.attack->IsReachable());
    EXPECT_GT(ranged.attack->CollSize(), 0.0f);
    EXPECT_GT(ranged.ai->GetTransform().Position().z, 9.0f);
    EXPECT_LT(ranged.ai->GetTransform().Position().z, 11.0f);
    EXPECT_TRUE(ranged.attack->IsIdle());
    // Right below the crate the enemy is out of sight; no path leads to where it was last seen, so the chase ends
    // where the fighter stands and it turns back towards alert instead of waiting there for good.
    EXPECT_EQ(ranged.ai->enemyToAttack.Get(), nullptr);
    EXPECT_TRUE(ranged.ai->state == TovekAI::State::returningToAlert || ranged.ai->state == TovekAI::State::alert);
}

}  // namespace
}  // namespace game
