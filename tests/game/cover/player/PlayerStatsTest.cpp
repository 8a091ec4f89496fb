// Health, damage against the player's state and the level, death once, and the HUD bar.

#include <gtest/gtest.h>

#include "tests/game/cover/player/PlayerFixture.h"

namespace game::test {
namespace {

// Checks how hits, healing, a reset and a gift change the player's health, and that the HUD bar's
// fill follows as health divided by full health. The tests put the character into a chosen
// animation state before a hit, because the state decides whether the hit counts at all, while the
// level decides whether it costs health. Death and the damaged flag are read from the controller,
// which shares the player object with the stats.
class PlayerStatsTest : public PlayerFixture {
protected:
    engine::Image& Bar() { return Get<engine::Image>("/Hud/Health"); }
};

TEST_F(PlayerStatsTest, DamageDependsOnStateAndLevel) {
    struct Case {
        animationStates state;
        int level;
        float health;  // after a hit of 25
        bool damaged;
    };
    // State and level act separately. Shooting on level 1 keeps 100 health but still sets the
    // damaged flag; cover idle on level 2 also keeps 100, yet leaves the flag clear because the
    // hit is ignored.
    const Case cases[] = {
        {animationStates::Run, 2, 75.0f, true},         {animationStates::Shoot, 2, 75.0f, true},
        {animationStates::CoverIdle, 2, 100.0f, false}, {animationStates::Shoot, 1, 100.0f, true},
        {animationStates::Run, 1, 100.0f, true},        {animationStates::CoverIdle, 1, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << static_cast<int>(c.state) << ", level " << c.level);
        // A restart and a new load come before each case, so the health and the damaged flag of
        // one row cannot reach the next.
        Restart(false);
        Load({}, c.level);
        EXPECT_EQ(Stats().isInvincible, c.level == 1);
        Animation().ChangeState(c.state);
        ASSERT_EQ(State(), c.state);
        Stats().RecieveDamage(25.0f);
        EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), c.health);
        EXPECT_FLOAT_EQ(Bar().FillAmount(), c.health / 100.0f);
        EXPECT_EQ(Controller().IsPlayerDamaged, c.damaged);
        EXPECT_FALSE(Controller().IsDead());
    }
}

TEST_F(PlayerStatsTest, ExactlyZeroKillsOnceAndClampsTheHealth) {
    Load();
    Animation().ChangeState(animationStates::Shoot);
    Stats().RecieveDamage(60.0f);
    EXPECT_FALSE(Controller().IsDead());
    // 100 - 60 - 40 lands exactly on zero, so this fails if death needs health below zero.
    Stats().RecieveDamage(40.0f);
    EXPECT_TRUE(Controller().IsDead());
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 0.0f);
    Stats().RecieveDamage(40.0f);
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 0.0f);
    // The death path reaches the level manager, which logs this line in a scene without ads;
    // counting it shows that the third hit did not run death again.
    EXPECT_EQ(log.Count("LevelManager: no AdmobManager running"), 1) << "Death ran once";
}

TEST_F(PlayerStatsTest, HealthOperationsKeepTheBarInStep) {
    Load();
    Animation().ChangeState(animationStates::Run);
    Stats().RecieveDamage(60.0f);
    ASSERT_FLOAT_EQ(Bar().FillAmount(), 0.4f);

    Stats().AddHealth(30);
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 70.0f);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.7f);
    // 70 + 100 would be 170; the cap holds it at the full health of 100, so the bar cannot pass 1.
    Stats().AddHealth(100);
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 100.0f) << "clamped at full health";
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f);

    Stats().RecieveDamage(50.0f);
    Stats().ResetHealth();
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f);

    // The revive: 500 of 500, and the bar shows it full, so later hits count against the new full health.
    Stats().RecieveDamage(90.0f);
    // Health is 10 at this point. The gift raises the full value as well as the current one, so
    // the next hit of 100 shows 400 / 500 = 0.8 on the bar.
    Stats().GiftFullHealth();
    EXPECT_EQ(Stats().defaultHealth, 500);
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 500.0f);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f);
    Stats().RecieveDamage(100.0f);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.8f);
}

TEST_F(PlayerStatsTest, EnablingRestoresFullHealth) {
    Load();
    Animation().ChangeState(animationStates::Run);
    Stats().RecieveDamage(30.0f);
    // The controller is toggled here, not the stats: its enabling refills the health and clears
    // the damaged flag.
    Controller().SetEnabled(false);
    Controller().SetEnabled(true);
    EXPECT_FLOAT_EQ(Stats().GetCurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f);
    EXPECT_FALSE(Controller().IsPlayerDamaged);
}

}  // namespace
}  // namespace game::test
