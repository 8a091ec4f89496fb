// The autoplay bot on the real content: from a fresh player through Home into the cover levels, "Next" between
// them, and the exit code that says the asked-for levels were completed; in process, the cover bot's outcomes on
// a level it plays badly (failed, then "Restart" replays the same level).

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/CoverBot.h"
#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/GameComponents.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunStdoutOnly;

using ::testing::HasSubstr;
using ::testing::Not;

TEST(Autoplay, AFreshPlayerCompletesThreeLevelsInARowWithNextBetweenThem) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --levels 3 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scene Home\nscene CoverSceneUpdate\nlevel 1 start (CasualMode)\n"));
    for (const std::string line : {"level 1 complete", "level 2 start (CasualMode)", "level 2 complete",
                                   "level 3 start (CasualMode)", "level 3 complete", "levels completed 3 of 3"})
        EXPECT_THAT(r.out, HasSubstr(line)) << r.out;
    // The scene is reset in place: it never reloads, and the fourth level is not started.
    EXPECT_EQ(r.out.find("scene CoverSceneUpdate"), r.out.rfind("scene CoverSceneUpdate")) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("level 4 start")));
    // Three level rewards were paid.
    EXPECT_THAT(r.out, Not(HasSubstr("coins 0,"))) << r.out;

    // The same player's next run goes on from the unlocked level 4.
    const Result again = RunStdoutOnly("autoplay --levels 1 --data " + data.Path().string());
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_THAT(again.out, HasSubstr("level 4 start (CasualMode)\n"));
    EXPECT_THAT(again.out, HasSubstr("level 4 complete"));
}

TEST(Autoplay, AFreshPlayerCompletesTheTenLevels) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --levels 10 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (int level = 1; level <= 10; ++level)
        EXPECT_THAT(r.out, HasSubstr("level " + std::to_string(level) + " complete")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("levels completed 10 of 10"));
}

TEST(Autoplay, EightLevelsWithTheBossLevelsOfferedBetweenThemAndTheTutorial) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --levels 8 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    for (const std::string line :
         {"level 4 complete", "boss offer: boss level 1\nboss level 1 start (CasualMode)\n", "boss level 1 complete",
          "level 5 start (CasualMode)", "level 8 complete", "boss offer: boss level 2", "boss level 2 complete",
          "levels completed 8 of 8, boss levels won 2"})
        EXPECT_THAT(r.out, HasSubstr(line)) << r.out;
    const Result prefs = RunStdoutOnly("prefs --data " + data.Path().string());
    EXPECT_THAT(prefs.out, HasSubstr("TutFirstTime\tint\t1\n"));
    EXPECT_THAT(prefs.out, HasSubstr("BossChallengeLevel\tint\t3\n"));
    EXPECT_THAT(prefs.out, HasSubstr("LevelsPlayedCount\tint\t9\n"));
}

TEST(Autoplay, RefuseBossSkipsTheBossAndGoesOn) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --levels 5 --refuse-boss --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("boss offer: boss level 1\nboss level 1 refused\nlevel 5 start (CasualMode)\n"));
    EXPECT_THAT(r.out, Not(HasSubstr("boss level 1 start")));
    EXPECT_THAT(r.out, HasSubstr("levels completed 5 of 5, boss levels won 0"));
    const Result prefs = RunStdoutOnly("prefs --data " + data.Path().string());
    EXPECT_THAT(prefs.out, HasSubstr("BossChallengeLevel\tint\t2\n"));
}

/// A booted engine (Boot, then Home) with the cover scene loaded on `levelId`; null when the road is blocked.
std::unique_ptr<engine::Engine> CoverSceneOn(int levelId) {
    auto e = std::make_unique<engine::Engine>(
        engine::EngineOptions{.contentDir = engine::test::ProjectContentDir(), .inMemoryStore = true});
    engine::RegisterEngine(*e);
    game::RegisterGameComponents(e->Registry());
    const auto until = [&](std::string_view scene) {
        for (int i = 0; i < 1200; ++i) {
            if (engine::Scene* s = e->Scenes().Active(); s && s->Name() == scene) return true;
            e->Step(1.0 / 60.0);
        }
        return false;
    };
    e->Scenes().Load(0);
    if (!until("Home")) return nullptr;
    // What the level list does when a casual level is picked.
    game::GameModeSelector::selectedMode = game::GameModes::CasualMode;
    game::keys::Set(game::keys::SelectedLevelId, levelId);
    e->Scenes().Load("CoverSceneUpdate");
    if (!until("CoverSceneUpdate")) return nullptr;
    return e;
}

TEST(CoverBot, AHurtPlayerThatNeverTakesCoverFailsAndRestartReplaysTheSameLevel) {
    engine::Log::SetConsoleEnabled(false);
    std::unique_ptr<engine::Engine> e = CoverSceneOn(3);
    ASSERT_TRUE(e);
    // The player comes to its first cover with one hit left, and the bot never lets go of the fire button: the
    // alerted enemy's first projectile ends the level.
    soak::CoverBot reckless(*e, {.maxHold = 1e9, .releaseSuspicion = 1e9f, .timeout = 120.0});
    bool hurt = false;
    const soak::CoverPlayResult failed = reckless.Play([&] {
        game::Managers* managers = game::Managers::Instance.Get();
        game::PlayerCoverController* player =
            managers && managers->playerManager ? managers->playerManager->CurrentPlayerScript() : nullptr;
        if (!hurt && player && player->canReceiveInput && player->_playerStats) {
            player->_playerStats->currentHealth = 1.0f;
            hurt = true;
        }
        e->Step(1.0 / 60.0);
    });
    ASSERT_TRUE(hurt);
    EXPECT_EQ(failed.outcome, soak::CoverOutcome::Failed);
    EXPECT_EQ(failed.levelId, 3);
    EXPECT_FALSE(reckless.Holding());
    EXPECT_TRUE(soak::CoverBot::FailedPanelOpen());

    // After "Restart" the failed panel stays open until the reset closes it: the next play does not report it.
    soak::CoverBot careful(*e);
    ASSERT_EQ(engine::UiInput::Tap(careful.RestartButtonPath()).status, engine::UiResult::Status::Ok);
    const soak::CoverPlayResult replay = careful.Play();
    EXPECT_EQ(replay.outcome, soak::CoverOutcome::Complete);
    EXPECT_EQ(replay.levelId, 3);
    EXPECT_GT(replay.presses, 0);
    EXPECT_GT(replay.realSeconds, 10.0);
}

TEST(CoverBot, TimesOutWhenNoPanelComesAndHasNoWidgetsOutsideTheCoverScene) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine e({.inMemoryStore = true});
    soak::CoverBot bot(e, {.timeout = 2.0});
    const soak::CoverPlayResult r = bot.Play();
    EXPECT_EQ(r.outcome, soak::CoverOutcome::TimedOut);
    EXPECT_NEAR(r.realSeconds, 2.0, 0.05);
    EXPECT_EQ(r.presses, 0);
    EXPECT_EQ(bot.FireButtonPath(), "");
    EXPECT_EQ(bot.NextButtonPath(), "");
}

}  // namespace
