// Whole cover levels on the shipped content, played through the HUD's fire button: level 1 from the scene's start
// to the complete panel, and a level lost to the enemies' fire, to the failed panel.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/PlayerAnimationController.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

constexpr double kFrame = 1.0 / 60.0;
/// What one enemy projectile takes (content/templates/cover_bullet_enemy.json).
constexpr float kEnemyShotDamage = 5.0f;

class CoverLevelTest : public CoverScenarioFixture {
protected:
    /// The covers of the selected level along its chain, and the enemies they configure.
    std::vector<std::string> Chain(int* enemies) {
        std::vector<std::string> paths;
        *enemies = 0;
        LevelHandler* level = Levels() ? Levels()->GetCurrentLevelHandler() : nullptr;
        CoverHandler* cover = level && !level->enableObjectsOnStart.empty()
                                  ? level->enableObjectsOnStart[0]->GetComponent<CoverHandler>()
                                  : nullptr;
        while (cover && paths.size() < 8) {
            paths.push_back(cover->Object().Path());
            *enemies += cover->GetCoverEnimesCount();
            cover = cover->hasNextCover ? cover->nextCover.Get() : nullptr;
        }
        return paths;
    }
};

TEST_F(CoverLevelTest, LevelOneFromSceneStartToTheCompletePanel) {
    EnterCoverScene(1);
    int enemies = 0;
    const std::vector<std::string> chain = Chain(&enemies);
    ASSERT_EQ(chain.size(), 2u);
    ASSERT_EQ(enemies, 3);

    const LevelRecord r = PlayLevel();
    ASSERT_EQ(r.outcome, Outcome::Completed);

    // Every enemy died, and the covers took over one after the other, each 0.5 s after its predecessor was cleared
    // (the second cover's enemies are spawned only then).
    ASSERT_EQ(r.deaths.size(), 3u);
    EXPECT_EQ(r.covers, chain);
    ASSERT_EQ(r.coverTimes.size(), 2u);
    EXPECT_NEAR(r.coverTimes[1] - r.deaths[0], 0.5, 3 * kFrame);

    // The final shot: the kill camera comes on only after the second-to-last death, runs in slow motion the whole
    // time it is live, and goes off on the frame the last enemy dies.
    ASSERT_TRUE(r.killCameraOn.has_value());
    ASSERT_TRUE(r.killCameraOff.has_value());
    EXPECT_GT(*r.killCameraOn, r.deaths[1]);
    EXPECT_NEAR(*r.killCameraOff, r.deaths[2], kFrame / 2);
    ASSERT_FALSE(r.killCameraScales.empty());
    for (float scale : r.killCameraScales) EXPECT_FLOAT_EQ(scale, 0.2f);

    // The completion: victory 0.5 s after the last death, the panel 4 s (scaled) after the victory; time stops.
    ASSERT_TRUE(r.confetti.has_value());
    EXPECT_NEAR(*r.confetti - r.deaths[2], 0.5, 3 * kFrame);
    EXPECT_NEAR(*r.panel - *r.confetti, 4.0, 2 * kFrame);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Active(kFailedPanel));

    // Level 1 is the tutorial level: the player takes no damage.
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_FLOAT_EQ(r.lowestHealth, static_cast<float>(Player()->GetPlayerStats()->defaultHealth));
}

TEST_F(CoverLevelTest, HealthRunningOutUnderFireEndsInTheFailedPanelAfterItsDelay) {
    EnterCoverScene(2);
    WearDownPlayer(kEnemyShotDamage);
    const LevelRecord r = PlayLevel();
    ASSERT_EQ(r.outcome, Outcome::Failed) << "deaths: " << r.deaths.size() << ", lowest health " << r.lowestHealth;

    // The player died out of cover (damage counts only there) facing an armed enemy: the failed panel follows 5 s
    // (scaled) later, with time stopped and no complete panel.
    ASSERT_TRUE(r.playerDeath.has_value());
    EXPECT_LE(r.lowestHealth, 0.0f);
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Player()->GetPlayerAnimationController(), nullptr);
    EXPECT_EQ(Player()->GetPlayerAnimationController()->currentState, animationStates::Death);
    EXPECT_NEAR(*r.panel - *r.playerDeath, 5.0, 2 * kFrame);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Active(kCompletePanel));
    EXPECT_TRUE(log.Contains("levelfail--"));
}

}  // namespace
}  // namespace game::scenario
