// The boot and Home scenes as shipped: boot into Home, every Home button and link, the mode picker's routes, and the
// road from Home through the cover list to the cover scene.

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/media/VideoPlayer.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::UiInput;
using ::testing::HasSubstr;

// Drives the real Boot and Home scenes by tapping widgets through their scene paths, then looks at
// which objects are active, which scene is loaded and what was stored. Most cases start with
// BootToHome and follow one route. Stored keys that shape the first view of Home are set before
// booting. After a tap that loads a scene, frames or game time must pass before the new scene is
// active, so the steps between a tap and its check are part of each route.
constexpr const char* kMenu = "/Canvas/MainMenu";
constexpr const char* kPicker = "/Canvas/LevelSelection/ModeSelector";
// The lists sit beside the picker, not under it, so hiding the picker leaves a chosen list on
// show.
constexpr const char* kLists = "/Canvas/LevelSelection/LevelLists";

class HomeFlowTest : public engine::test::GameFixture {
protected:
    // With no active scene this returns a placeholder text, so a comparison fails with a readable
    // message instead of reading through a null pointer.
    std::string ActiveScene() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string("(none)");
    }
    /// Boots the real game and waits for Home to be up and started.
    void BootToHome() {
        StepFromBootToHome();
        Step(2);
    }
    // A failed ASSERT leaves only this helper; the calling case records the failure and carries on
    // with its next line.
    void Tap(const std::string& path) { ASSERT_TRUE(UiInput::Tap(path).Ok()) << path; }
    // Counts the whole play record, so callers compare a count from before with one from after.
    // Plays marked silent do not count.
    int ClicksHeard() {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Current().Plays())
            if (play.clip == "ui_click" && !play.silent) ++n;
        return n;
    }
    // Looks at the parents too: an object switched on under a hidden panel counts as not active.
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
};

TEST_F(HomeFlowTest, BootReachesHomeAfterTheBarDelayWithTheRunLongServices) {
    engine::Scenes::Load("Boot");
    Step(2);
    EXPECT_EQ(ActiveScene(), "Boot");
    // The bar is already full after two frames, yet Boot stays. Only the extra delay holds it: 1.5
    // s is too short, 2.5 s in total is enough.
    EXPECT_FLOAT_EQ(Get<engine::Image>("/Canvas/Bar").FillAmount(), 1.0f);
    AdvanceScaled(1.5);
    EXPECT_EQ(ActiveScene(), "Boot");  // extraDelay is 2 s
    AdvanceScaled(1.0);
    Step(2);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_TRUE(GameSettings::Instance);
    // First visit: the language dialog shows and the menu draws as an overlay; the flag is written.
    EXPECT_TRUE(Active(std::string(kMenu) + "/LanguageDialog"));
    EXPECT_EQ(Get<engine::Canvas>("/Canvas").renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(keys::Get(keys::ShowFirstTimeDiag), 1);
    EXPECT_TRUE(Active(kMenu));
    EXPECT_FALSE(Active("/Canvas/LevelSelection"));
}

TEST_F(HomeFlowTest, HomeButtonsAndLinksDoWhatTheySay) {
    BootToHome();
    // Clears earlier openings so that the indices 0 to 2 below belong to the three taps.
    engine::UrlOpener::ClearRecords();
    const int clicksBefore = ClicksHeard();
    Tap(std::string(kMenu) + "/RateUs");
    EXPECT_TRUE(Active(std::string(kMenu) + "/Streaming"));
    Tap(std::string(kMenu) + "/MoreApps");
    Tap(std::string(kMenu) + "/Privacy");
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 3u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "https://play.google.com/store/apps/details?id=com.soaksquad.game");
    EXPECT_THAT(engine::UrlOpener::Opened()[1], HasSubstr("play.google.com/store/apps/developer"));
    EXPECT_THAT(engine::UrlOpener::Opened()[2], HasSubstr("privacy"));
    EXPECT_EQ(ClicksHeard() - clicksBefore, 3);

    Tap(std::string(kMenu) + "/Characters");
    EXPECT_TRUE(Active("/Canvas/PlayerSelection"));
    EXPECT_FALSE(Active(kMenu));
    Tap("/Canvas/PlayerSelection/Back");
    Tap(std::string(kMenu) + "/Weapons");
    EXPECT_TRUE(Active("/Canvas/WeaponSelection"));
    Tap("/Canvas/WeaponSelection/Back");
    EXPECT_TRUE(Active(kMenu));

    Tap(std::string(kMenu) + "/Quests");
    EXPECT_TRUE(Active("/Canvas/QuestPanel"));
    Tap("/Canvas/QuestPanel/Close");

    Tap(std::string(kMenu) + "/Settings");
    EXPECT_TRUE(Active("/SettingsCanvas/Settings"));
    Tap("/SettingsCanvas/Settings/Close");
    EXPECT_FALSE(Active("/SettingsCanvas/Settings"));

    Tap(std::string(kMenu) + "/DevCoins");
    EXPECT_EQ(keys::Get(keys::TotalCoins), 9999999);
    // This wipes more than the coins: the flag for the language dialog goes too, which is why the
    // dialog returns on the next visit to Home.
    Tap(std::string(kMenu) + "/DevDeletePrefs");
    EXPECT_FALSE(Prefs::HasKey("TotalCoins"));

    Tap(std::string(kMenu) + "/Play");
    // One frame is enough for this load, while the way back from the garage is given a second of
    // game time.
    Step();
    EXPECT_EQ(ActiveScene(), "Garage");
    Tap("/Canvas/Home");
    AdvanceScaled(1.0);
    EXPECT_EQ(ActiveScene(), "Home");
    // The progress was deleted above, so this visit is a first run again: the language dialog shows.
    Step(2);
    EXPECT_TRUE(Active(std::string(kMenu) + "/LanguageDialog"));
    // Taps by path reach the button although the language dialog is on show.
    Tap(std::string(kMenu) + "/DevLevelComplete");
    Step();
    EXPECT_EQ(ActiveScene(), "level_complete");
}

TEST_F(HomeFlowTest, ThePickerStartsOnTheCoverModeAndRoutesEveryMode) {
    BootToHome();
    // Starts from a different mode, so finding CasualMode afterwards shows that opening the picker
    // resets the choice.
    GameModeSelector::selectedMode = GameModes::TeamMatch;
    Tap(std::string(kMenu) + "/Levels");
    Step(2);
    auto& picker = Get<GameModeSelector>(kPicker);
    EXPECT_EQ(GameModeSelector::selectedMode, GameModes::CasualMode);
    EXPECT_TRUE(Active(std::string(kPicker) + "/CasualCard/Glow"));
    EXPECT_TRUE(Get<engine::VideoPlayer>(std::string(kPicker) + "/CasualCard/Video").IsPlaying());
    EXPECT_FALSE(Active(std::string(kPicker) + "/StoryCard/Thumbnail"));
    EXPECT_FALSE(Active(std::string(kLists) + "/CoverLevelList"));
    EXPECT_FALSE(Active(std::string(kLists) + "/StoryLevelList"));

    // Story: the list replaces the picker; back shows the picker again.
    Tap(std::string(kPicker) + "/StoryCard");
    // Tapping a card changes the shared selection at once; the lists and scenes wait for Select.
    EXPECT_EQ(GameModeSelector::selectedMode, GameModes::StoryMode);
    EXPECT_FALSE(Active(std::string(kPicker) + "/CasualCard/Glow"));
    Tap(std::string(kPicker) + "/Select");
    EXPECT_FALSE(Active(kPicker));
    EXPECT_TRUE(Active(std::string(kLists) + "/StoryLevelList"));
    Tap(std::string(kLists) + "/StoryBack");
    EXPECT_TRUE(Active(kPicker));

    // Mini-games: the picker stays, the panel shows, both glows light.
    Tap(std::string(kPicker) + "/MiniGameCard");
    Tap(std::string(kPicker) + "/Select");
    EXPECT_TRUE(Active(kPicker));
    EXPECT_TRUE(Active("/Canvas/LevelSelection/MiniGames"));
    EXPECT_TRUE(Active(std::string(kPicker) + "/MiniGameCard/Glow"));
    EXPECT_TRUE(Active(std::string(kPicker) + "/RopeCard/Glow"));
    // The mini-game and rope cards glow together, so the glow alone does not tell which is chosen;
    // the picker itself is asked.
    EXPECT_EQ(picker.SelectedOnPicker(), GameModes::MiniGame);

    // Team match: the load is asked for, then the picker hides; the loading screen brings the scene in.
    Tap(std::string(kPicker) + "/TeamMatchCard");
    Tap(std::string(kPicker) + "/Select");
    EXPECT_FALSE(Active(kPicker));
    // Checked before any time passes: the loading screen is up at once, and TeamSelection becomes
    // active only during the following second.
    EXPECT_TRUE(Active("/Canvas/LoadingScreen"));
    AdvanceScaled(1.0);
    EXPECT_EQ(ActiveScene(), "TeamSelection");
}

TEST_F(HomeFlowTest, SceneModesLoadTheirScenes) {
    struct Case {
        const char* card;
        const char* scene;
        // Taps in the order they must happen; for the waves scene the pause button comes first, as
        // the Home button belongs to the pause panel.
        std::vector<std::string> wayHome;
    };
    for (const Case& c : {Case{"WavesCard", "Waves", {"/Canvas/HUD/PauseButton", "/Canvas/PausePanel/Home"}},
                          Case{"RopeCard", "Jumping Rope", {"/Canvas/Home"}}}) {
        SCOPED_TRACE(c.scene);
        // Gives each mode a fresh game, so nothing the first route stored or selected carries over
        // to the second.
        Restart(false);
        BootToHome();
        Tap(std::string(kMenu) + "/Levels");
        Step();
        Tap(std::string(kPicker) + "/" + c.card);
        Tap(std::string(kPicker) + "/Select");
        EXPECT_FALSE(Active(kPicker));
        AdvanceScaled(1.0);
        EXPECT_EQ(ActiveScene(), c.scene);
        // Every mode's scene leads back Home (the waves mode through its pause panel).
        for (const std::string& path : c.wayHome) Tap(path);
        AdvanceScaled(1.0);
        EXPECT_EQ(ActiveScene(), "Home");
    }
}

TEST_F(HomeFlowTest, BootToTheCoverListToLevelOneRequestsTheCoverScene) {
    BootToHome();
    Tap(std::string(kMenu) + "/Levels");
    Step();
    Tap(std::string(kPicker) + "/CasualCard");
    Tap(std::string(kPicker) + "/Select");
    Step(2);
    ASSERT_TRUE(Active(std::string(kLists) + "/CoverLevelList"));
    Tap(std::string(kLists) + "/CoverLevelList/LevelContent/LevelToggle1");
    Tap(std::string(kLists) + "/CoverLevelList/UnlockedUI/PlayButton");
    // Play stores the level twice, under a general key and under one for the mode. Both are read
    // before time advances, so they are written by the tap and not by the loaded scene.
    EXPECT_EQ(Prefs::GetInt("SelectedLevelId"), 1);
    EXPECT_EQ(Prefs::GetInt("LastSelectedLevelIdCasualMode"), 1);
    AdvanceScaled(1.0);
    EXPECT_EQ(ActiveScene(), "CoverSceneUpdate");
}

TEST_F(HomeFlowTest, TheBootToCoverScriptPasses) {
    std::ifstream file(engine::test::ProjectContentDir() / "scripts" / "boot_to_cover.script");
    ASSERT_TRUE(file.good());
    // Only asks for the Boot scene; the script run advances the game from there. Its output is
    // collected in a stream and printed if the outcome is not ok.
    engine::Scenes::Load("Boot");
    std::ostringstream out;
    const soak::ScriptOutcome outcome = soak::RunScript(engine(), log, file, "boot_to_cover.script", out);
    EXPECT_TRUE(outcome.ok) << out.str();
}

TEST_F(HomeFlowTest, OpenQuestReopensTheQuestPanelOneSecondAfterHomeShows) {
    // Set before booting because Home uses up the request as it comes up: the flag is back to 0
    // after the first frames, while the panel still waits out its second.
    keys::Set(keys::OpenQuest, 1);
    BootToHome();
    EXPECT_EQ(keys::Get(keys::OpenQuest), 0);
    EXPECT_FALSE(Active("/Canvas/QuestPanel"));
    AdvanceScaled(1.0);
    EXPECT_TRUE(Active("/Canvas/QuestPanel"));
}

TEST_F(HomeFlowTest, VietnameseShowsItsPicturesAndOnlyTheThirdLogo) {
    // Languages count from zero, so 2 picks the third logo. Stored before booting, it is in place
    // when Home first draws its pictures.
    keys::Set(keys::SelectedLanguage, 2);
    BootToHome();
    EXPECT_EQ(Get<engine::Image>(std::string(kMenu) + "/Play/Label").sprite.Name(), "menu_play_vi");
    EXPECT_EQ(Get<engine::Image>(std::string(kMenu) + "/Levels/Label").sprite.Name(), "menu_rate_vi");
    EXPECT_FALSE(Active(std::string(kMenu) + "/Logos/English"));
    EXPECT_FALSE(Active(std::string(kMenu) + "/Logos/Chinese"));
    EXPECT_TRUE(Active(std::string(kMenu) + "/Logos/Vietnamese"));
}

}  // namespace
}  // namespace game
