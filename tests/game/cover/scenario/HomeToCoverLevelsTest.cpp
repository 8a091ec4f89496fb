// The cover mode as a player meets it: booted into Home, into the cover list, three levels with "Next" between them
// (unlocks, coins, analytics), then a later level from the list: pause and resume, a loss, and "Restart" on the
// failed panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/AnalyticsSdk.h"
#include "game/cover/LevelCompletePanel.h"
#include "game/cover/LevelHandler.h"
#include "game/foundation/PrefKeys.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

constexpr const char* kMenu = "/Canvas/MainMenu";
constexpr const char* kPicker = "/Canvas/LevelSelection/ModeSelector";
constexpr const char* kList = "/Canvas/LevelSelection/LevelLists/CoverLevelList";

class HomeToCoverLevelsTest : public CoverScenarioFixture {
protected:
    /// Boot, Home, the cover list, level `levelId`, and the cover scene up.
    void FromHomeIntoLevel(int levelId) {
        if (ActiveScene() != "Home") {
            engine::Scenes::Load("Boot");
            ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "Home"; }, 10.0));
        }
        Step(2);
        Tap(std::string(kMenu) + "/Levels");
        Step();
        Tap(std::string(kPicker) + "/CasualCard");
        Tap(std::string(kPicker) + "/Select");
        Step(2);
        Tap(std::string(kList) + "/LevelContent/LevelToggle" + std::to_string(levelId));
        Tap(std::string(kList) + "/UnlockedUI/PlayButton");
        ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "CoverSceneUpdate"; }, 5.0));
    }

    /// The analytics events delivered so far, as "status LevelNoN".
    static std::vector<std::string> Analytics() {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsSdk::Current().Events())
            out.push_back(std::string(engine::AnalyticsSdk::StatusName(e.status)) + " " + e.level2);
        return out;
    }

    static int Locked(int level) { return engine::Prefs::GetInt("levelLockedCasualMode" + std::to_string(level), 0); }
};

TEST_F(HomeToCoverLevelsTest, ThreeLevelsWithNextThenPauseLossAndRestart) {
    FromHomeIntoLevel(1);
    ASSERT_EQ(GameSettings::SelectedLevelId(), 1);
    EXPECT_EQ(Locked(2), 0);
    EXPECT_EQ(Locked(3), 0);
    const int reward = Get<LevelCompletePanel>(kCompletePanel).rewardCoins;
    ASSERT_GT(reward, 0);

    // Three levels, "Next" after each: the panel pays its reward once per level and unlocks the following one.
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(GameSettings::SelectedLevelId(), level);
        const LevelRecord r = PlayLevel();
        ASSERT_EQ(r.outcome, Outcome::Completed);
        EXPECT_EQ(r.coinsAtPanel - r.coinsBeforePanel, reward);
        EXPECT_EQ(Locked(level + 1), 1);
        if (level < 3) {
            Tap(std::string(kCompletePanel) + "/Next");
            ASSERT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0));
        }
    }
    EXPECT_EQ(Locked(2), 1);
    EXPECT_EQ(Locked(3), 1);

    // Level 1 starts with the scene, the next two in place after "Next": each start and completion is reported
    // with its level.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"start LevelNo1", "complete LevelNo1", "start LevelNo2",
                                                     "complete LevelNo2", "start LevelNo3", "complete LevelNo3"}));

    // Back Home, and level 4 from the list: its HUD has the pause button.
    Tap(std::string(kCompletePanel) + "/Home");
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "Home"; }, 5.0));
    FromHomeIntoLevel(4);
    ASSERT_EQ(GameSettings::SelectedLevelId(), 4);
    ASSERT_TRUE(StepUntil([this] { return Player() && Player()->IsInCover(); }, 20.0));

    // Pause stops time: nothing moves while the panel is open; "Continue" restores normal time.
    Tap(kPause);
    EXPECT_TRUE(Active(kPausePanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const double paused = Now();
    Advance(2.0);
    EXPECT_DOUBLE_EQ(Now(), paused);
    Tap(std::string(kPausePanel) + "/Continue");
    EXPECT_FALSE(Active(kPausePanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    Step();
    EXPECT_GT(Now(), paused);

    // Lost at the second cover to the enemies' fire (the player worn down to one shot there); "Restart" on the
    // failed panel replays level 4 from its first cover with full health.
    CoverHandler* firstCover = Levels()->GetCurrentLevelFirstCoverHandler();
    ASSERT_NE(firstCover, nullptr);
    PlayUntil([&] { return Levels()->currentCoverHandler.Get() != firstCover && Player()->IsInCover(); }, 60.0);
    ASSERT_NE(Levels()->currentCoverHandler.Get(), firstCover);
    WearDownPlayer(5.0f);
    ASSERT_EQ(PlayLevel().outcome, Outcome::Failed);
    Tap(std::string(kFailedPanel) + "/Restart");
    ASSERT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0));
    EXPECT_EQ(GameSettings::SelectedLevelId(), 4);
    EXPECT_TRUE(Active("/Level4"));
    EXPECT_FALSE(Active(kFailedPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Levels()->currentCoverHandler.Get(), firstCover);
    ASSERT_NE(Player(), nullptr);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_FLOAT_EQ(Player()->GetPlayerStats()->currentHealth,
                    static_cast<float>(Player()->GetPlayerStats()->defaultHealth));
    for (EnemyCoverController* enemy : engine().FindObjectsOfType<EnemyCoverController>(true))
        EXPECT_FALSE(enemy->isDead) << "an enemy of the lost run is still there";
    // And it plays through again.
    EXPECT_EQ(PlayLevel().outcome, Outcome::Completed);
}

}  // namespace
}  // namespace game::scenario
