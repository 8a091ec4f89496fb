// Calling others into the fight: a fighter with an enemy calls the fighters around it that accept calls and have
// no enemy of their own; they turn to attack and walk to a point near the enemy.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/fighters/attack/AttackFixture.h"

namespace game {
namespace {

using test::AttackFixture;
using State = TovekAI::State;

struct CallCase {
    const char* name;
    bool receives;         // the other fighter's receiveCallFromOthers
    bool wallBetween;      // a wall between the two fighters
    bool passesColliders;  // the caller's callPassesColliders
    bool called;
};

class AttackCallOthersTest : public AttackFixture, public ::testing::WithParamInterface<CallCase> {};

TEST_P(AttackCallOthersTest, CallsOnlyFightersThatAcceptAndCanHear) {
    const CallCase& c = GetParam();
    BuildArena();
    AddTarget("Target", {0.0f, 0.0f, 6.0f});
    if (c.wallBetween) AddBox("Wall", {-3.0f, 1.0f, 0.0f}, {0.2f, 3.0f, 3.0f}, test::kObstacleLayer, "Untagged", false);
    test::Attacker caller = SpawnAttacker(
        {0.0f, 0.0f, 0.0f},
        [&](auto& a) {
            a.callOthers = true;
            a.callRadius = 10.0f;
            a.agentLayersToCall = engine::LayerMask::Of({test::kFighterLayer});
            a.callPassesColliders = c.passesColliders;
        },
        // The call's ray must be able to hit fighters and walls.
        [](TovekAI& ai) {
            ai.vision.layersToDetect = engine::LayerMask::Of({test::kObstacleLayer, test::kFighterLayer});
        },
        0.0f, "Caller");
    // The other fighter looks away and sees nothing by itself.
    test::Attacker other = SpawnAttacker(
        {-6.0f, 0.0f, 0.0f}, [&](auto& a) { a.receiveCallFromOthers = c.receives; },
        [](TovekAI& ai) { ai.vision.hostileTags.clear(); }, 180.0f, "Other");
    Step(10);
    ASSERT_EQ(caller.ai->state, State::attack);

    if (c.called) {
        EXPECT_EQ(other.ai->state, State::attack);
        EXPECT_NE(other.ai->checkEnemyPosition, engine::math::Zero());
        EXPECT_LT(Flat(other.ai->checkEnemyPosition, caller.ai->enemyColPoint), 4.1f);
        const float before = Flat(other.ai->GetTransform().Position(), caller.ai->enemyColPoint);
        Step(60);
        EXPECT_LT(Flat(other.ai->GetTransform().Position(), caller.ai->enemyColPoint), before - 2.0f);
    } else {
        EXPECT_EQ(other.ai->state, State::alert);
        EXPECT_EQ(other.ai->checkEnemyPosition, engine::math::Zero());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackCallOthersTest,
                         ::testing::Values(CallCase{"Accepts", true, false, true, true},
                                           CallCase{"DoesNotAccept", false, false, true, false},
                                           CallCase{"WallButCallsPassWalls", true, true, true, true},
                                           CallCase{"WallStopsTheCall", true, true, false, false},
                                           CallCase{"ClearLineWithoutPassingWalls", true, false, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
