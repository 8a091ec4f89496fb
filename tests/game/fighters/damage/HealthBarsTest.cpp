// The fighters' health bars: the smoothed bar over a fighter, and the team-battle bar with its hit reaction and
// respawn flash.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/cover/HitEffect.h"
#include "game/fighters/AgentField.h"
#include "game/fighters/AgentHealth.h"
#include "game/fighters/HealthBarTovek.h"
#include "game/fighters/ReSpawnerTeam.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game {
namespace {

// The fighter carries a UCCDamage with 100 health, and each test hangs one kind of bar on it. Both
// helpers store their image in the same field, so a test should add only one of them.
class HealthBarsTest : public test::FighterFixture {
protected:
    void SetUp() override {
        BuildArena();
        engine().CreateObject("Hub").AddComponent<StoryGameplayEvents>();
        fighter = &SpawnFighter();
        health = fighter->Object().AddComponent<UCCDamage>();
    }

    /// A HealthBarTovek on the fighter showing on a full bar child.
    HealthBarTovek& AddSmoothBar() {
        // The bar is a child of the fighter, so hiding it leaves the fighter itself active.
        engine::SceneObject& bar = engine().CreateObject("Bar", &fighter->Object());
        fill = bar.AddComponent<engine::Image>();
        fill->SetFillAmount(1.0f);
        auto& smooth = *fighter->Object().AddComponent<HealthBarTovek>();
        smooth.healthBar = &bar;
        smooth.healthFillImage = fill;
        return smooth;
    }

    /// An AgentHealth on a bar object of its own, bound to the fighter's hits, with a hit reaction on the fighter.
    AgentHealth& AddTeamBar() {
        engine::SceneObject& bar = engine().CreateObject("TeamBar");
        fill = bar.AddComponent<engine::Image>();
        // Starting at 0.8 tells the outcomes apart: 0.35 means the bar followed a 65-point hit, 1
        // means a reset, and 0.8 means nobody touched it.
        fill->SetFillAmount(0.8f);
        reaction = fighter->Object().AddComponent<HitEffect>();
        reaction->character = &fighter->Object();
        reaction->hitText.emplace();
        reaction->useScaleEffect = true;
        auto& agent = *bar.AddComponent<AgentHealth>();
        agent.characterHealth = health;
        agent.hitEffect = reaction;
        // The bar updates inside the Damage call, so the tests can read it without running a
        // frame. The lambda refers to the component itself, not to a local, and so stays valid
        // after this helper returns as long as the bar lives.
        health->hitEvent.AddListener(&agent, [&agent] { agent.HealthDamage(); });
        return agent;
    }

    TovekAI* fighter = nullptr;
    UCCDamage* health = nullptr;
    // Null until a test adds a bar.
    engine::Image* fill = nullptr;
    HitEffect* reaction = nullptr;
};

TEST_F(HealthBarsTest, SmoothBarFollowsHealthByAFractionPerFrame) {
    AddSmoothBar();
    Step();
    health->Damage(50.0f);
    // This gives 0.25, so each frame closes a quarter of the remaining gap. With the target at
    // 0.5, the bar goes from 1 to 0.875 and then to about 0.781.
    const float k = 5.0f * 3.0f / 60.0f;  // fillSpeed x 3 x frame time
    float expected = 1.0f;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        expected += (0.5f - expected) * k;
        EXPECT_NEAR(fill->FillAmount(), expected, 1e-4f) << "frame " << frame;
    }
}

TEST_F(HealthBarsTest, UnflaggedDeathDrainsAndHidesTheBar) {
    AddSmoothBar();
    Step();
    // More damage than the fighter has health: the bar must head for 0, not for a negative fill.
    health->Damage(120.0f);
    ASSERT_TRUE(health->HasDied());
    // 0.75^15 is about 0.013, still visible. After 24 frames it would be about 0.001003, just over
    // the limit, and the 25th brings it below, which is why ten more frames are enough.
    Step(15);  // 0.75^15 of the bar is left
    EXPECT_GT(fill->FillAmount(), 0.001f);
    EXPECT_TRUE(fill->Object().ActiveSelf());
    Step(10);
    EXPECT_EQ(fill->FillAmount(), 0.0f);  // snapped once below 0.001
    EXPECT_FALSE(fill->Object().ActiveSelf());
}

TEST_F(HealthBarsTest, CountedDeathKeepsTheLastFill) {
    AddSmoothBar();
    // For a fighter with this flag the bar stops at death instead of draining. It had been moving
    // toward 0.4 and reaches about 0.65 in three frames. The exact comparison after 60 more shows
    // that nothing moves it again.
    health->isTeamBattleEnemy = true;
    Step();
    health->Damage(60.0f);
    Step(3);
    health->Damage(60.0f);
    ASSERT_FALSE(health->IsAlive());
    float last = fill->FillAmount();
    Step(60);
    EXPECT_EQ(fill->FillAmount(), last);
    EXPECT_TRUE(fill->Object().ActiveSelf());
}

TEST_F(HealthBarsTest, TeamBarShowsHealthOverAHundredAndPlaysTheHit) {
    AgentHealth& agent = AddTeamBar();
    Step();
    // 35 health left over 100 gives 0.35, set at once with no smoothing.
    health->Damage(65.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.35f);
    EXPECT_TRUE(reaction->_hitRoutineRunning);

    agent.ResetHealth();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}

TEST_F(HealthBarsTest, TeamAgentBarIsLeftAloneButStillReacts) {
    AgentHealth& agent = AddTeamBar();
    // The flag blocks both ways of writing the fill, the hit and the reset, but not the hit
    // reaction.
    agent.isTeamAgent = true;
    Step();
    health->Damage(65.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);
    EXPECT_TRUE(reaction->_hitRoutineRunning);
    agent.ResetHealth();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);
}

TEST_F(HealthBarsTest, RespawnHidesThenShowsHalfASecondLaterWithAFullBar) {
    AgentHealth& agent = AddTeamBar();
    // The respawner sits on the very object it hides, so its delayed call has to survive that
    // object being inactive.
    auto& respawner = *agent.Object().AddComponent<ReSpawnerTeam>();
    respawner.agentHealth = &agent;
    Step();
    health->Damage(65.0f);

    respawner.ReSpawn();
    EXPECT_FALSE(agent.Object().ActiveSelf());
    EXPECT_TRUE(respawner.IsInvoking(&ReSpawnerTeam::Check));
    // The two waits bracket the half second: hidden at 0.45 s, shown at 0.55 s. The bar stood at
    // 0.35 before, so a full one proves the reset.
    AdvanceScaled(0.45);
    EXPECT_FALSE(agent.Object().ActiveSelf());
    AdvanceScaled(0.1);
    EXPECT_TRUE(agent.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
}

TEST_F(HealthBarsTest, AgentFieldSwitchesTheAnimator) {
    auto& field = *fighter->Object().AddComponent<AgentField>();
    auto* animator = fighter->Object().GetComponent<engine::Animator>();
    Step();
    field.DisableAnimator();
    EXPECT_FALSE(animator->Enabled());
    field.EnableAnimator();
    EXPECT_TRUE(animator->Enabled());
}

}  // namespace
}  // namespace game
