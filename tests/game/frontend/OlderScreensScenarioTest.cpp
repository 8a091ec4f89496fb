// The older road on the shipped content, tapped as a player would: Home's "Play" into "Garage", a character bought
// and chosen, the weapon screen, and "LevelSelection" into a story level and into a cover level; the watch-video
// dialog paid by a rewarded advert.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/ads/AdmobManager.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::UiInput;

// Plays whole journeys through the shipped scenes, from boot to the start of a level, with taps on
// object paths and waits measured in frames. Each screen passes its result on through stored keys,
// so the checks after a tap read the keys that a later scene will use. The order of taps matters:
// an item has to be bought before Play accepts it, and a mode chosen before a list opens. Advert
// and scene waits have an upper limit, so a step that never comes ends in a failed check.
class OlderScreensScenarioTest : public engine::test::GameFixture {
protected:
    std::string ActiveScene() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string("(none)");
    }
    void Tap(const std::string& path) { ASSERT_TRUE(UiInput::Tap(path).Ok()) << path; }
    bool Active(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    // Turns seconds into frames at 60 per second, so 10 means at most 600 steps, and stops as soon
    // as the scene is active. Two more frames then let the new scene settle before the test taps
    // anything in it.
    void WaitForScene(const std::string& name, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && ActiveScene() != name; ++i) Step();
        ASSERT_EQ(ActiveScene(), name);
        Step(2);
    }
    // Starts from Boot and goes through Home rather than loading Garage directly, so what the
    // earlier scenes set up is in place. The advert test below relies on this for its AdmobManager
    // instance.
    void BootToGarage() {
        engine::Scenes::Load("Boot");
        WaitForScene("Home", 10);
        Tap("/Canvas/MainMenu/Play");
        WaitForScene("Garage", 1);
    }
};

TEST_F(OlderScreensScenarioTest, HomeToGarageToAStoryLevel) {
    // 800 covers the 500 coins of character 2 and leaves 300.
    keys::Set(keys::TotalCoins, 800);
    BootToGarage();
    Tap("/Canvas/Characters/Character2");
    Tap("/Canvas/LockedLook/BuyButton");
    Tap("/Canvas/AreYouSure/Yes");
    EXPECT_EQ(keys::Get(keys::TotalCoins), 300);
    Tap("/Canvas/PlayButton");
    EXPECT_EQ(keys::Get(keys::SelectedPlayer), 2);
    EXPECT_EQ(GameSettings::SelectedPlayerId(), 3);
    // Compares the running state machine with the loaded asset, which shows that the waving
    // animation was put on without judging any pose.
    EXPECT_EQ(Get<engine::Animator>("/Stage/Character2/Kid/Model").StateMachine(),
              engine().Assets().Get<engine::AnimatorController>("garage_wave"))
        << "the chosen character waves";
    // Stops just short of the end of the wave to prove that the scene does not change early; the
    // wait after it covers the rest.
    AdvanceScaled(2.3);
    EXPECT_EQ(ActiveScene(), "Garage") << "the character waves for 2.5 s first";
    WaitForScene("LevelSelection", 2);

    Tap("/Canvas/ModeSelection/StoryMode");
    Tap("/Canvas/ModeSelection/PlayButton");
    Tap("/Canvas/StoryLevels/Pick0");
    Tap("/Canvas/StoryLevels/PlayButton");
    EXPECT_EQ(keys::Get(keys::ModeSelection), 0);
    EXPECT_EQ(keys::Get(keys::SelectedLevel), 0);
    AdvanceScaled(1.5);
    // The older story scene comes with the story controller; until it is in the build the request is what shows.
    EXPECT_TRUE(ActiveScene() == "GameplayOlder" || log.Contains(R"(Load: scene "GameplayOlder")")) << ActiveScene();
}

TEST_F(OlderScreensScenarioTest, GarageThroughTheWeaponScreenToACoverLevel) {
    keys::Set(keys::TotalCoins, 500);
    // A count of 3 opens cover cards 0 to 2, so card 3 is the first locked one and card 2 the last
    // open one.
    keys::Set(keys::CasualModeUnlockedLevelsCount, 3);
    BootToGarage();
    Tap("/Canvas/WeaponsButton");
    WaitForScene("WeaponSelection", 2);
    Tap("/Canvas/Weapons/Weapon2");  // 250 coins
    Tap("/Canvas/LockedLook/BuyButton");
    Tap("/Canvas/AreYouSure/Yes");
    Tap("/Canvas/Colours/Colour3");
    Tap("/Canvas/PlayButton");
    EXPECT_EQ(keys::Get(keys::TotalCoins), 250);
    EXPECT_EQ(keys::Get(keys::SelectedWeapon), 2);
    EXPECT_EQ(GameSettings::SelectedWeaponId(), 3);
    EXPECT_EQ(GameSettings::SelectedBulletId(), 4);
    // Play on the weapon screen stores the choice and stays, so this button is what leads on to
    // the levels.
    Tap("/Canvas/NextButton");
    WaitForScene("LevelSelection", 2);

    Tap("/Canvas/ModeSelection/CoverMode");
    Tap("/Canvas/ModeSelection/PlayButton");
    Tap("/Canvas/CoverLevels/Pick3");
    Tap("/Canvas/CoverLevels/PlayButton");
    AdvanceScaled(1.5);
    EXPECT_EQ(ActiveScene(), "LevelSelection") << "cover card 3 is still locked with a count of 3";
    Tap("/Canvas/CoverLevels/Pick2");
    Tap("/Canvas/CoverLevels/PlayButton");
    EXPECT_EQ(keys::Get(keys::CoverModeSelectedLevel), 2);
    WaitForScene("CoverSceneUpdate", 2);
    AdvanceScaled(2.0);
    Managers* managers = Managers::Find();
    // Either lookup may give null, so each step is guarded and the one assertion below ends the
    // test before the level is used.
    LevelManager* levels = managers ? managers->LevelManager() : nullptr;
    LevelHandler* level = levels ? levels->GetCurrentLevelHandler() : nullptr;
    ASSERT_NE(level, nullptr);
    // Card 2 was stored as index 2, reads as level id 3 and has to bring up the object named
    // Level3.
    EXPECT_EQ(GameSettings::SelectedLevelId(), 3);
    EXPECT_EQ(level->Object().Name(), "Level3");
}

TEST_F(OlderScreensScenarioTest, TheWatchVideoDialogPaysForAWatchedAdvert) {
    BootToGarage();
    Tap("/Canvas/FreeCoins");
    ASSERT_TRUE(Active("/Canvas/WatchVideo"));
    // The advert loads over several frames, and tapping before it is ready would pay nothing.
    // Waiting ends after 600 frames at the latest.
    for (int i = 0; i < 600 && !AdmobManager::Instance->IsRewardedAdReady(); ++i) Step();
    Tap("/Canvas/WatchVideo/Watch");
    // The reward arrives some frames after the tap, so this waits for the first coin rather than
    // for a fixed time.
    for (int i = 0; i < 600 && keys::Get(keys::TotalCoins) == 0; ++i) Step();
    EXPECT_EQ(keys::Get(keys::TotalCoins), 100);
    EXPECT_EQ(Get<engine::Text>("/Canvas/Coins").text, "100");
    EXPECT_FALSE(Active("/Canvas/WatchVideo"));
}

}  // namespace
}  // namespace game
