// Strafing around the enemy while idle: it starts after the drawn pause, moves to the chosen side while facing the
// enemy, and an obstacle on the avoided layers beside the fighter stops it.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/fighters/attack/AttackFixture.h"

namespace game {
namespace {

using test::AttackFixture;
using TovekAISpace::StrafeDirection;

struct StrafeCase {
    const char* name;
    StrafeDirection direction;
    bool obstacleOnAvoidedLayer;  // a crate one metre to the fighter's right
    float expectedSideways;       // sign of the x movement after 2 s (0: none)
};

class AttackStrafeTest : public AttackFixture, public ::testing::WithParamInterface<StrafeCase> {};

TEST_P(AttackStrafeTest, StrafesToItsSideUnlessTheSphereCastMeetsAnObstacle) {
    const StrafeCase& c = GetParam();
    BuildArena();
    AddTarget("Target", {0.0f, 0.0f, 5.0f});
    // Not carved: only the strafe's sphere cast can notice it, the navigation mesh does not.
    AddBox("Crate", {1.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 0.4f}, test::kObstacleLayer, "Untagged", false);
    test::Attacker rig = SpawnAttacker(
        {0.0f, 0.0f, 0.0f},
        [&](auto& a) {
            a.strafe = true;
            a.strafeDirection = c.direction;
            a.strafeTime = {-1.0f, -1.0f};
            a.strafeWaitTime = {0.1f, 0.1f};
            a.rightStrafeAnim = "Walk";
            a.leftStrafeAnim = "Walk";
            if (c.obstacleOnAvoidedLayer) a.strafeLayersToAvoid = engine::LayerMask::Of({test::kObstacleLayer});
        },
        // Obstacles are not sight blockers here, so only strafeLayersToAvoid brings the crate into the cast.
        [](TovekAI& ai) { ai.vision.layersToDetect = engine::LayerMask::Nothing(); });
    Step(60 * 2);
    const float x = rig.ai->GetTransform().Position().x;
    if (c.expectedSideways > 0.0f) {
        EXPECT_GT(x, 0.5f);
        EXPECT_TRUE(rig.attack->IsStrafing());
    } else if (c.expectedSideways < 0.0f) {
        EXPECT_LT(x, -0.5f);
    } else {
        EXPECT_LT(std::abs(x), 0.1f);
        EXPECT_FALSE(rig.attack->IsStrafing() && rig.ai->animManager.currentState == "Walk");
    }
    // Strafing keeps the fighter turned to the enemy.
    const engine::Vec3 toEnemy = engine::math::Normalized(rig.ai->enemyColPoint - rig.ai->GetTransform().Position());
    EXPECT_GT(engine::math::Dot(rig.ai->GetTransform().Forward(), engine::Vec3(toEnemy.x, 0.0f, toEnemy.z)), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackStrafeTest,
                         ::testing::Values(StrafeCase{"RightFree", StrafeDirection::Right, false, 1.0f},
                                           StrafeCase{"RightBlocked", StrafeDirection::Right, true, 0.0f},
                                           StrafeCase{"LeftPastACrateOnTheRight", StrafeDirection::Left, true, -1.0f},
                                           StrafeCase{"BothWaysEndsLeftOfTheCrate", StrafeDirection::LeftAndRight, true,
                                                      -1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
