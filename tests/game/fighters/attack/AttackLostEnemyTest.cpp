// A lost enemy: the fighter walks to where it was last seen, then returns to alert through returningToAlert, or
// searches a few points first; a fighter with no navigation point around it searches where it stands.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAIEnemyManager.h"
#include "tests/game/fighters/attack/AttackFixture.h"

namespace game {
namespace {

using test::AttackFixture;
using test::PassesThrough;
using State = TovekAI::State;

class AttackLostEnemyTest : public AttackFixture {};

TEST_F(AttackLostEnemyTest, GoesToTheLastPositionThenReturnsToAlertAfterTheReturnTime) {
    engine::Random::Seed(7);
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 8.0f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) {
        a.returnPatrolAnim = "Walk";
        a.returnPatrolTime = 1.0f;
    });
    Step(60);
    ASSERT_EQ(rig.ai->state, State::attack);
    auto* manager = target.GetComponent<TovekAIEnemyManager>();
    ASSERT_NE(manager, nullptr);

    target.SetActive(false);
    Step(5);
    EXPECT_EQ(rig.ai->enemyToAttack.Get(), nullptr);
    EXPECT_TRUE(rig.attack->calculatedLastEnemyPos);
    const engine::Vec3 last = rig.attack->LastEnemyPos();
    EXPECT_LT(Flat(last, {0.0f, 0.0f, 7.7f}), 1.6f);  // within (agent height + 1) / 2 of the enemy's point

    const std::vector<State> states = StepRecording(*rig.ai, 60 * 4);
    EXPECT_TRUE(PassesThrough(states, {State::attack, State::returningToAlert, State::alert}));
    EXPECT_EQ(rig.ai->state, State::alert);
    EXPECT_LT(Flat(rig.ai->GetTransform().Position(), last), 0.7f);
    EXPECT_FALSE(manager->IsScheduled(*rig.ai));
    EXPECT_FALSE(rig.attack->Enabled());
    EXPECT_TRUE(rig.alert->Enabled());
}

TEST_F(AttackLostEnemyTest, SearchesItsPointsThenGoesStraightToAlert) {
    engine::Random::Seed(11);
    BuildArena();
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 6.0f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, 0.0f}, [](auto& a) {
        a.searchLocationRadius = true;
        a.timeToStartSearch = 0.5f;
        a.searchPoints = 2;
        a.pointWaitTime = 0.5f;
        a.endSearchAnimTime = 0.5f;
        a.searchPointAnim = "TurnLeft";
        a.endSearchAnim = "TurnRight";
    });
    Step(60);
    target.SetActive(false);

    bool searched = false;
    int maxIndex = 0;
    std::vector<State> states;
    for (int i = 0; i < 60 * 15 && rig.ai->state != State::alert; ++i) {
        Step();
        searched = searched || rig.attack->IsSearching();
        maxIndex = std::max(maxIndex, rig.attack->SearchIndex());
        if (states.empty() || states.back() != rig.ai->state) states.push_back(rig.ai->state);
    }
    EXPECT_TRUE(searched);
    EXPECT_EQ(maxIndex, 2);
    EXPECT_EQ(rig.ai->state, State::alert);
    EXPECT_FALSE(PassesThrough(states, {State::returningToAlert}));
}

// On a patch of ground too small for any walkable mesh, neither the enemy's last position nor a search point can be
// walked to: the walk there ends where the fighter stands, the draws give up after a bounded number of tries, and
// the fighter searches where it stands, then returns to alert.
TEST_F(AttackLostEnemyTest, NoSearchPointInRangeFallsBackToTheFightersOwnPosition) {
    engine::Random::Seed(3);
    test::ArenaOptions tiny;
    tiny.groundSize = 1.6f;
    BuildArena(tiny);
    engine::SceneObject& target = AddTarget("Target", {0.0f, 0.0f, 0.7f});
    test::Attacker rig = SpawnAttacker({0.0f, 0.0f, -0.2f}, [](auto& a) {
        a.searchLocationRadius = true;
        a.timeToStartSearch = 0.2f;
        a.searchPoints = 1;
        a.pointWaitTime = 0.2f;
        a.endSearchAnimTime = 0.2f;
    });
    Step(30);
    ASSERT_EQ(rig.ai->state, State::attack);
    target.SetActive(false);
    // Every draw lands far off the patch.
    engine::Random::Script(std::vector<float>(400, 0.5f));

    bool searched = false;
    for (int i = 0; i < 60 * 5 && rig.ai->state != State::alert; ++i) {
        Step();
        if (rig.attack->IsSearching()) {
            searched = true;
            EXPECT_LT(Flat(rig.attack->SearchLocation(), rig.ai->GetTransform().Position()), 0.7f);
        }
    }
    EXPECT_TRUE(searched);
    EXPECT_EQ(rig.ai->state, State::alert);
}

}  // namespace
}  // namespace game
