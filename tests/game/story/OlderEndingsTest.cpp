// The older levels' endings, pause, settings, countdown and help screens, on a small scene of their own.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"
#include "game/story/older/HelpManager.h"
#include "game/story/older/Timer.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Checks how the end-of-level handler, the countdown and the help manager act together on one
// small scene, where all three sit on the root object Ui and the screens they switch are bare root
// objects. A test sets preferences, calls a handler, countdown or help method directly, lets
// frames pass, and then reads back screen flags, preferences, the time scale or the active scene.
// Preferences outlive a scene reload, so a test that reuses them over several cases wipes them
// first. The last test goes on into the shipped result scene.
constexpr const char* kScene = R"({ "objects": [
    { "name": "Ui", "components": [
        { "type": "GameplaySceneButtonsHandler", "GamePauseScreen": "@/Pause", "GameFailScreen": "@/Lost",
          "GameCompleteScreen": "@/Won", "timeUpScreen": "@/TimeUp", "settingScreen": "@/Settings" },
        { "type": "Timer", "TimerText": "@/Clock:Text", "HurryText": "@/Hurry" },
        { "type": "HelpManager", "helpScreens": ["@/Help0", "@/Help1"] } ] },
    { "name": "Clock", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
    { "name": "Hurry" }, { "name": "Help0" }, { "name": "Help1" },
    { "name": "Won", "active": false }, { "name": "Lost", "active": false }, { "name": "TimeUp", "active": false },
    { "name": "Pause", "active": false }, { "name": "Settings", "active": false } ] })";

class OlderEndingsTest : public engine::test::GameFixture {
protected:
    void SetUp() override { Reload(); }
    // Gives a fresh, unended level in the middle of a test. The frame after the load lets the
    // components settle: Hurry, Help0 and Help1 are active in the scene text, yet the tests expect
    // them hidden from here on.
    void Reload() {
        LoadScene(kScene, "Test", true);
        Step();
    }
    GameplaySceneButtonsHandler& Buttons() { return Get<GameplaySceneButtonsHandler>("/Ui"); }
    Timer& Countdown() { return Get<Timer>("/Ui"); }
    HelpManager& Help() { return Get<HelpManager>("/Ui"); }
    // Reads the object's own flag and ignores parents, which is enough here because the screens
    // are root objects.
    bool Shown(std::string_view path) { return Object(path).ActiveSelf(); }
    std::string ActiveScene() {
        engine::Scene* active = engine().Scenes().Active();
        return active ? active->Name() : "";
    }
};

TEST_F(OlderEndingsTest, TheCountdownTextReadsUnitsAsMinutesAndSecondsOfPlay) {
    struct Case {
        float units;
        const char* text;
    };
    // Sixty units make one second of play and fractions are dropped: 7500 / 60 = 125 seconds reads
    // 02:05, while 59 units still read 00:00. Negative values read as zero, which matters because
    // the last tick can overshoot.
    for (const Case c : {Case{5400.0f, "01:30"}, Case{720.0f, "00:12"}, Case{59.0f, "00:00"}, Case{60.0f, "00:01"},
                         Case{7500.0f, "02:05"}, Case{-7.0f, "00:00"}})
        EXPECT_EQ(Timer::Format(c.units), c.text) << c.units;
}

TEST_F(OlderEndingsTest, TwelveSecondsOfCountdownTimeUpAfter103TicksWithTheHurryTextOnTheWay) {
    Countdown().StartTimer(720.0f);
    Step();
    // Read before the first tick, since one tick of 7 units leaves 713, which would already read
    // 00:11.
    EXPECT_EQ(Get<engine::Text>("/Clock").text, "00:12");
    EXPECT_FALSE(Shown("/Hurry"));
    AdvanceScaled(0.4);  // 3 ticks: 699 units
    EXPECT_FLOAT_EQ(Countdown().CurrentTime, 699.0f);
    EXPECT_TRUE(Shown("/Hurry"));
    // The advances add up to 5.45 seconds here, 11.9 after the next one and 12.1 after the last,
    // so the checks bracket the moment the time runs out.
    AdvanceScaled(5.05);
    EXPECT_FALSE(Shown("/Hurry"));
    AdvanceScaled(11.9 - 5.45);
    EXPECT_FALSE(Shown("/TimeUp"));
    AdvanceScaled(0.2);
    // 102 ticks take 714 units and leave 6, so one more is needed and the countdown ends at -1. At
    // 60 units a second, 103 ticks of 7 come to about 12.02 seconds.
    EXPECT_FLOAT_EQ(Countdown().CurrentTime, 720.0f - 103 * 7.0f);
    EXPECT_TRUE(Shown("/TimeUp"));
    // Time up is stored as 2, apart from 1 for a win and 0 for a failure, and it pays no coins.
    EXPECT_EQ(keys::Get(keys::LevelComplete), 2);
    EXPECT_EQ(keys::Get(keys::LevelEvent), 2);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 0);
    // The result scene loads a short while after the ending, so the time-up screen is seen first.
    AdvanceScaled(2.1);
    EXPECT_EQ(ActiveScene(), "level_complete");
}

TEST_F(OlderEndingsTest, PauseFreezesTheCountdownAndSilencesTheListenerUntilResume) {
    Countdown().StartTimer(3000.0f);
    AdvanceScaled(1.0);
    Buttons().PauseButtonPressed();
    const float held = Countdown().CurrentTime;
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(Shown("/Pause"));
    Advance(3.0);
    EXPECT_FLOAT_EQ(Countdown().CurrentTime, held);
    Buttons().ResumeButtonPressed();
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(Shown("/Pause"));
    AdvanceScaled(1.0);
    // A second is worth about 60 units, but the count falls in steps of 7, so the bound leaves
    // room for a tick that has not come yet.
    EXPECT_LT(Countdown().CurrentTime, held - 50.0f);
}

TEST_F(OlderEndingsTest, AWinPaysByLevelAndUnlocksTheNextOnlyFromTheTopLevel) {
    struct Case {
        int level, count, coins, newCount;
    };
    // Pay is 25 coins times level + 1, so level 2 pays 75. The unlocked count grows only if it
    // equals level + 1: with level 2, a count of 3 becomes 4, but 5 stays 5 because later levels
    // are already open.
    for (const Case c : {Case{0, 1, 25, 2}, Case{2, 3, 75, 4}, Case{2, 5, 75, 5}, Case{8, 9, 225, 10}}) {
        engine::Prefs::DeleteAll();
        Reload();
        keys::Set(keys::SelectedLevel, c.level);
        keys::Set(keys::UnlockedLevelsCount, c.count);
        EXPECT_TRUE(Buttons().LevelCompleted());
        EXPECT_EQ(keys::Get(keys::TotalCoins), c.coins) << c.level;
        EXPECT_EQ(keys::Get(keys::LevelCoins), c.coins) << c.level;
        EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), c.newCount) << c.level;
        EXPECT_EQ(keys::Get(keys::LevelComplete), 1);
        EXPECT_EQ(keys::Get(keys::LevelEvent), 1);
        EXPECT_TRUE(Shown("/Won"));
    }
}

TEST_F(OlderEndingsTest, ALevelEndsOnceWhateverEndsItLater) {
    keys::Set(keys::UnlockedLevelsCount, 1);
    EXPECT_TRUE(Buttons().LevelCompleted());
    // The first ending wins: later calls return false and must leave coins, unlocks, the stored
    // result and the screens as they were.
    EXPECT_FALSE(Buttons().LevelCompleted());
    EXPECT_FALSE(Buttons().LevelFailed());
    EXPECT_FALSE(Buttons().TimesUp());
    EXPECT_EQ(keys::Get(keys::TotalCoins), 25);
    EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), 2);
    EXPECT_EQ(keys::Get(keys::LevelComplete), 1);
    EXPECT_FALSE(Shown("/Lost"));
    EXPECT_FALSE(Shown("/TimeUp"));

    // The reload clears the ended state but not the preferences, so the 25 coins of the first win
    // are still there and must not become 50.
    Reload();
    EXPECT_TRUE(Buttons().LevelFailed());
    EXPECT_FALSE(Buttons().LevelCompleted());
    EXPECT_EQ(keys::Get(keys::LevelComplete), 0);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 25);
    EXPECT_FALSE(Shown("/Won"));
}

TEST_F(OlderEndingsTest, SettingsSlowTimeAfterASecondAndAHalfUnlessClosedBefore) {
    Buttons().SettingsButtonPressed();
    EXPECT_TRUE(Shown("/Settings"));
    AdvanceScaled(0.5);
    Buttons().CloseSettings();
    // Waits well past the moment of the slowdown, to prove that closing the screen cancelled the
    // pending one.
    AdvanceScaled(2.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("/Settings"));

    Buttons().SettingsButtonPressed();
    AdvanceScaled(1.35);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.001f);
    Buttons().CloseSettings();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(OlderEndingsTest, ACountdownPausedByATutorialRunsAgainWhenItsScreenCloses) {
    EXPECT_FALSE(Shown("/Help0"));  // every help screen starts hidden
    Countdown().StartTimer(3000.0f);
    // The index is set first because StartTutorial opens the screen it names, here Help1.
    Help().currentHelpIndex = 1;
    Help().StartTutorial();
    EXPECT_TRUE(Shown("/Help1"));
    EXPECT_FALSE(Countdown().isRunning);
    Help().SkipBtn(1);
    EXPECT_FALSE(Shown("/Help1"));
    EXPECT_TRUE(Countdown().isRunning);
    const float before = Countdown().CurrentTime;
    AdvanceScaled(1.0);
    EXPECT_LT(Countdown().CurrentTime, before - 50.0f);
}

TEST_F(OlderEndingsTest, ASpecificHelpFreezesTimeButAMissingScreenLeavesItRunning) {
    Help().ShowSpecificHelp(0);
    EXPECT_TRUE(Shown("/Help0"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Help().RemoveSpecificHelp(0);
    EXPECT_FALSE(Shown("/Help0"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The scene has two help screens, so index 7 matches none. Freezing time for it would leave
    // the player with no screen to close.
    Help().ShowSpecificHelp(7);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Help().isShowingSpecificHelp);
}

// The shipped result scene takes an older level's Next and Restart back to the older scene, and forgets that once
// shown, so a newer level's result (which writes no scene) goes back to "Gameplay".
TEST_F(OlderEndingsTest, TheResultSceneLeadsBackToTheOlderLevelsAndThenForgetsThem) {
    struct Case {
        bool won;
        const char* button;
        int nextLevel;
    };
    for (const Case c : {Case{true, "/Canvas/LevelComplete/Next", 3}, Case{false, "/Canvas/LevelFailed/Restart", 2}}) {
        // Wiped before the reload so that neither the new scene nor its handler starts from the
        // previous case's result.
        engine::Prefs::DeleteAll();
        Reload();
        keys::Set(keys::SelectedLevel, 2);
        keys::Set(keys::UnlockedLevelsCount, 3);
        keys::Set(keys::SelectedLevelId, 6);  // the newer list's selection, untouched by the older road
        EXPECT_TRUE(c.won ? Buttons().LevelCompleted() : Buttons().LevelFailed());
        AdvanceScaled(2.1);
        ASSERT_EQ(ActiveScene(), "level_complete") << c.button;
        Step(2);
        // Holds for the failed case too: Next depends on whether a level follows the selected one,
        // not on the result.
        EXPECT_TRUE(Get<engine::Button>("/Canvas/LevelComplete/Next").Interactable()) << "older level 3 follows";
        ASSERT_TRUE(engine::UiInput::Tap(c.button).Ok()) << c.button;
        for (int i = 0; i < 300 && ActiveScene() != "GameplayOlder"; ++i) Step();
        EXPECT_EQ(ActiveScene(), "GameplayOlder") << c.button;
        // Next moves the selection from 2 to 3, while Restart keeps 2.
        EXPECT_EQ(keys::Get(keys::SelectedLevel), c.nextLevel) << c.button;
        EXPECT_EQ(keys::Get(keys::SelectedLevelId), 6) << c.button;
        EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked("StoryMode", 7), 0), 0) << "no newer level unlocked";
        EXPECT_EQ(keys::Get(keys::StoryResultScene), "") << "read once";
    }
    keys::Set(keys::SelectedLevel, 9);  // the last older level: nothing follows it
    // Written by hand because no older level was played just before this load.
    keys::Set(keys::StoryResultScene, "GameplayOlder");
    engine().Scenes().Load("level_complete");
    Step(2);
    EXPECT_FALSE(Get<engine::Button>("/Canvas/LevelComplete/Next").Interactable());
    keys::Set(keys::LevelComplete, 0);
    // The load above has used up the stored scene name, so this one finds none and Restart leads
    // to Gameplay.
    engine().Scenes().Load("level_complete");
    Step(2);
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/LevelFailed/Restart").Ok());
    for (int i = 0; i < 300 && ActiveScene() != "Gameplay"; ++i) Step();
    EXPECT_EQ(ActiveScene(), "Gameplay");
}

}  // namespace
}  // namespace game
