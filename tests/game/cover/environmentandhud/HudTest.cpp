// The cover HUD: fire button flags and the re-press after a kill, pause and result panels (time and rewards),
// the level-1 HUD, revive, the in-level shop and the progress dots.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AnalyticsManager.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/LevelCompletePanel.h"
#include "game/cover/LevelDotsHandler.h"
#include "game/cover/Managers.h"
#include "game/cover/PausePanel.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/TimeManager.h"
#include "game/cover/UIManager.h"
#include "game/foundation/DotData.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Creates the dot template once per process and returns the same directory to every fixture.
const engine::test::TempDir& HudContent() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        // The three children are the looks of one dot, and DotData refers to them by paths that
        // start at the template's own root, "Dot".
        d->Write("templates/dot.json", R"({ "object": { "name": "Dot", "components": [ { "type": "DotData",
            "emptyDot": "@/Dot/Empty", "currentTargetDot": "@/Dot/Current", "TargetKilledDot": "@/Dot/Killed" } ],
            "children": [ { "name": "Empty" }, { "name": "Current" }, { "name": "Killed" } ] } })");
        return d;
    }();
    return *dir;
}

// Supplies the directory that "template:dot" in the HUD scene is looked up in.
engine::test::FixtureOptions WithDots() {
    engine::test::FixtureOptions options;
    options.contentDir = HudContent().Path();
    return options;
}

/// A registry with time control, one character and a level table (level 1: covers of 2, 3 and 1 enemies; level 2:
/// no covers; the level manager is disabled so that no level starts), the HUD with its panels and the dot row.
constexpr const char* kHudScene = R"({ "objects": [
    { "name": "Managers", "components": [
        { "type": "Managers", "playerManager": "@/Managers:PlayerManager", "levelManager": "@/Managers:LevelManager",
          "timeManager": "@/Managers:TimeManager", "uiManager": "@/Hud:UIManager" },
        { "type": "TimeManager" },
        { "type": "PlayerManager", "delayTime": 1000, "players": [ { "playerId": 1, "associatedObject": "@/Player" } ] },
        { "type": "LevelManager", "enabled": false,
          "levels": [ { "levelId": 1, "levelObject": "@/Level1" }, { "levelId": 2, "levelObject": "@/Level2" } ] } ] },
    { "name": "Player", "active": false,
      "components": [ { "type": "PlayerCoverController" }, { "type": "PlayerStats" } ] },
    { "name": "Level1", "active": false,
      "components": [ { "type": "LevelHandler", "enableObjectsOnStart": ["@/Level1/Cover1"] } ],
      "children": [
        { "name": "Cover1", "active": false, "components": [ { "type": "CoverHandler", "coverEnemies": [{}, {}],
            "hasNextCover": true, "nextCover": "@/Level1/Cover2" } ] },
        { "name": "Cover2", "active": false, "components": [ { "type": "CoverHandler", "coverEnemies": [{}, {}, {}],
            "hasNextCover": true, "nextCover": "@/Level1/Cover3" } ] },
        { "name": "Cover3", "active": false, "components": [ { "type": "CoverHandler", "coverEnemies": [{}],
            "hasNextCover": false, "nextCover": "@/Level1/Cover1" } ] } ] },
    { "name": "Level2", "active": false, "components": [ { "type": "LevelHandler" } ] },
    { "name": "Hud", "components": [ { "type": "UIManager",
        "pausePanel": "@/Hud/Pause", "levelCompletePanel": "@/Hud/Complete", "levelFailedPanel": "@/Hud/Failed",
        "ReviveDialogue": "@/Hud/Revive", "HealthParent": "@/Hud/Health", "pauseBtn": "@/Hud/PauseBtn",
        "changeColorBtn": "@/Hud/ColorBtn", "shopButton": "@/Hud/ShopBtn",
        "playerSelection": "@/Hud/Shop/Players", "weaponSelection": "@/Hud/Shop/Weapons",
        "disableObjectsOnShopOpen": ["@/Hud/Health", "@/Hud/FireBtn"], "tabObject": "@/Hud/Shop/Tabs",
        "playerSelectionToggle": "@/Hud/Shop/Tabs/PlayerTab", "fadeImage": "@/Hud/Fade",
        "shopTutorialHand": "@/Hud/Hand", "shopBlackImage": "@/Hud/Black" } ],
      "children": [
        { "name": "Pause", "active": false, "components": [ { "type": "PausePanel" } ] },
        { "name": "Complete", "active": false, "components": [ { "type": "LevelCompletePanel" } ] },
        { "name": "Failed", "active": false, "components": [ { "type": "LevelFailedPanel" } ] },
        { "name": "Revive", "active": false },
        { "name": "Health" },
        { "name": "FireBtn" },
        { "name": "PauseBtn", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ] },
        { "name": "ColorBtn" },
        { "name": "ShopBtn" },
        { "name": "Hand", "active": false },
        { "name": "Black", "active": false },
        { "name": "Fade", "components": [ { "type": "RectTransform" }, { "type": "Image" },
            { "type": "FadeImage", "image": "@/Hud/Fade:Image", "fadeDuration": 0.2 } ] },
        { "name": "Shop", "children": [
            { "name": "Players", "active": false },
            { "name": "Weapons" },
            { "name": "Tabs", "active": false, "children": [ { "name": "PlayerTab", "components": [
                { "type": "RectTransform" }, { "type": "Image" }, { "type": "Toggle", "isOn": false } ] } ] } ] } ] },
    { "name": "Dots", "components": [ { "type": "LevelDotsHandler", "dotPrefab": "template:dot" } ] } ] })";

/// The run-long services the HUD reports to when they exist.
constexpr const char* kServicesScene = R"({ "objects": [
    { "name": "Services", "components": [ { "type": "GameSettings" }, { "type": "AnalyticsManager" } ] } ] })";

class HudTest : public engine::test::GameFixture {
protected:
    HudTest() : GameFixture(WithDots()) {}
    // These values are static and outlive the scene, so without the reset the next test would
    // start with this one's mode and instance references. Doing it in the destructor covers tests
    // that leave early through a failed ASSERT.
    ~HudTest() override {
        GameModeSelector::selectedMode = GameModes::StoryMode;
        UIManager::Instance = nullptr;
        LevelDotsHandler::Instance = nullptr;
        Managers::Instance = nullptr;
        AnalyticsManager::Instance = nullptr;
        GameSettings::Instance = nullptr;
        // The shop test's listener captures a local counter by reference, so it must not stay on
        // this static event after the test.
        UIManager::OnShopClosed.RemoveAll(this);
    }

    /// Loads the HUD on level `levelId` in the cover mode and brings the character in.
    void Open(int levelId = 2, GameModes mode = GameModes::CasualMode) {
        // Mode and level id are set before the scene loads, so that components reading them as
        // they start see the values this test asked for.
        GameModeSelector::selectedMode = mode;
        keys::Set(keys::SelectedLevelId, levelId);
        LoadScene(kHudScene);
        Step();
        // The character is inactive in the scene and is brought in by its playerId, 1, from the
        // manager's table.
        Get<PlayerManager>("/Managers").EnablePlayer(1);
        AdvanceScaled(0.1);  // the character's restart
    }
    UIManager& Hud() { return Get<UIManager>("/Hud"); }
    /// The character, its controller switched off so that only the HUD touches its flags.
    PlayerCoverController& Player(bool canReceiveInput = true) {
        auto& player = Get<PlayerCoverController>("/Player");
        player.SetEnabled(false);
        player.canReceiveInput = canReceiveInput;
        return player;
    }
    // Reads the object's own flag and ignores its parents, so a child of an inactive object can
    // still count as active.
    bool Active(std::string_view path) { return Object(path).ActiveSelf(); }
};

// ---- Fire button ----

TEST_F(HudTest, TheFireButtonSetsThePlayersFlagsOnlyWhileItCanReceiveInput) {
    Open();
    for (bool canReceive : {false, true}) {
        SCOPED_TRACE(canReceive);
        PlayerCoverController& player = Player(canReceive);
        // Both passes start with the player's flags cleared, so a flag found set was set by the
        // three calls below.
        player.shootBegin = player.shootPressed = player.shootEnded = false;
        Hud().OnShootButtonBegin();
        Hud().OnShootBtnPressed();
        Hud().OnShootButtonUp();
        // The HUD records the press whether or not the player can take input, and OnShootButtonUp
        // does not clear it.
        EXPECT_TRUE(Hud().isShootButtonPressed);
        EXPECT_TRUE(Hud().IsGameplayStartedCalled);
        EXPECT_EQ(player.shootBegin, canReceive);
        EXPECT_EQ(player.shootPressed, canReceive);
        EXPECT_EQ(player.shootEnded, canReceive);
    }
    // This is the call that ends the hold from the HUD's point of view. The kill handling depends
    // on it, because the re-press looks at whether the button still counts as held.
    Hud().StopAfterDeathEventInvoked();
    EXPECT_FALSE(Hud().isShootButtonPressed);
}

// Three deaths are played through: one with the button held, one with a release during the delay,
// and one with the button already released.
TEST_F(HudTest, AButtonHeldThroughAKillIsPressedAgain0_8sLaterUnlessReleasedMeanwhile) {
    Open();
    PlayerCoverController& player = Player();
    Hud().OnShootButtonBegin();
    // The controller is switched off and does not consume the flag, so the test clears it by hand
    // to make a second press visible.
    player.shootBegin = false;

    EnemyCoverController::OnEnemyDeath.Raise();
    EXPECT_TRUE(player.shootEnded) << "every death sends the player back to cover";
    // The checks at 0.75 s and 0.85 s enclose the 0.8 s delay.
    AdvanceScaled(0.75);
    EXPECT_FALSE(player.shootBegin);
    AdvanceScaled(0.1);
    EXPECT_TRUE(player.shootBegin) << "re-pressed 0.8 s after the death";

    player.shootBegin = false;
    EnemyCoverController::OnEnemyDeath.Raise();
    // The release comes 0.4 s after the death, and the next check is at 1.4 s, well past the
    // moment when the re-press would have happened.
    AdvanceScaled(0.4);
    Hud().StopAfterDeathEventInvoked();
    AdvanceScaled(1.0);
    EXPECT_FALSE(player.shootBegin) << "a release within the 0.8 s cancels the re-press";

    // The hold ended with the release above, so this death has nothing to press again.
    EnemyCoverController::OnEnemyDeath.Raise();  // not held
    AdvanceScaled(1.0);
    EXPECT_FALSE(player.shootBegin);
}

TEST_F(HudTest, InTheStoryModeAKillReleasesButNothingPressesAgainAndADisabledHudHearsNoDeaths) {
    Open(2, GameModes::StoryMode);
    PlayerCoverController& player = Player();
    // The button is held just as in the casual-mode test, so the missing re-press comes from the
    // mode alone.
    Hud().OnShootButtonBegin();
    player.shootBegin = false;
    EnemyCoverController::OnEnemyDeath.Raise();
    EXPECT_TRUE(player.shootEnded);
    AdvanceScaled(1.0);
    EXPECT_FALSE(player.shootBegin);

    // Cleared first, because the earlier death left it set and a second one would otherwise go
    // unnoticed.
    player.shootEnded = false;
    Object("/Hud").SetActive(false);
    EnemyCoverController::OnEnemyDeath.Raise();
    EXPECT_FALSE(player.shootEnded) << "the HUD unsubscribes when disabled";
}

// ---- Time and panels ----

TEST_F(HudTest, PauseStopsTimeWithoutTheAdsServiceAndContinueRestoresNormalTime) {
    Open();
    // Slow motion comes first to show which scale Continue returns to: it is normal speed, 1, and
    // not the 0.5 that was in force before the pause.
    Get<TimeManager>("/Managers").SlowDown(0.5f);
    Hud().PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Active("/Hud/Pause"));
    EXPECT_TRUE(log.Contains("no ads service in this run; pause interstitial and native overlay skipped"));

    // A few frames pass with the time manager running, to show that nothing moves the scale away
    // from 0.
    Step(3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "time stays stopped while the panel is open";
    Get<PausePanel>("/Hud/Pause").ContinueGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The fixed step has to be back at its normal length too, not just the time scale.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(Active("/Hud/Pause"));
}

TEST_F(HudTest, TheCompletePanelUnlocksTheNextLevelAndPaysItsCoinsOncePerCompletion) {
    Open(1);
    Hud().LevelComplete();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Active("/Hud/Complete"));
    // The stored value reads the other way round from its key name: 1 means that the level is
    // open. Completing level 1 writes the entry of level 2.
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked(GameModes::CasualMode, 2), 0), 1);
    EXPECT_EQ(keys::Get(keys::TotalCoins), 50);
    // The quest count goes up although this scene has no GameSettings object.
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Levels9), 1);
    EXPECT_TRUE(log.Contains("no analytics service in this run; level completion not tracked"));

    // Closing the panels also restarts time, so each round below begins from normal speed with the
    // panel hidden.
    Hud().DisableAllPanels();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active("/Hud/Complete"));
    // Activating the object shows the panel again without going through LevelComplete. The reward
    // is tied to the completion and not to the panel appearing, so the total stays at 50.
    Object("/Hud/Complete").SetActive(true);  // the same completion shown again
    EXPECT_EQ(keys::Get(keys::TotalCoins), 50);
    EXPECT_TRUE(log.Contains("the reward of this completion is already paid"));

    Hud().DisableAllPanels();
    Hud().LevelComplete();  // the next completion pays again
    EXPECT_EQ(keys::Get(keys::TotalCoins), 100);

    // A purse near the largest int is filled, not wrapped round.
    Hud().DisableAllPanels();
    // The purse is 20 short of the maximum and the reward is 50, so a plain addition would
    // overflow by 30. The total stops at INT_MAX instead.
    keys::Set(keys::TotalCoins, INT_MAX - 20);
    Hud().LevelComplete();
    EXPECT_EQ(keys::Get(keys::TotalCoins), INT_MAX);

    // Without the ads service and the reset manager the buttons log and carry on.
    Get<LevelCompletePanel>("/Hud/Complete").NextLevel();
    Get<LevelCompletePanel>("/Hud/Complete").RestartLevel();
    // One message from each of the two buttons.
    EXPECT_EQ(log.Count("no SceneResetManager in the scene's registry"), 2);
}

TEST_F(HudTest, ResultsAreTrackedWhenTheAnalyticsServiceExists) {
    // The services are loaded as a separate scene before the HUD, so they already exist when the
    // HUD reports a result.
    LoadScene(kServicesScene, "Services");
    Open(2);
    Hud().LevelComplete();
    // The message joins the mode name and the level id with no separators: CasualMode and level 2
    // give "CasualModeLevelNo2".
    EXPECT_TRUE(log.Contains("Game Mode CompletedCasualModeLevelNo2"));
    // Brings time back to normal, so the zero scale checked below is the work of LevelFailed and
    // not left over from the completion.
    Hud().DisableAllPanels();
    Hud().LevelFailed();
    EXPECT_TRUE(log.Contains("Game Mode FailCasualModeLevelNo2"));
    EXPECT_TRUE(log.Contains("levelfail--"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Active("/Hud/Failed"));
    EXPECT_FALSE(log.Contains("no analytics service"));
}

TEST_F(HudTest, ReviveStopsTimeAndGivesThePlayerFullHealth) {
    Open();
    // This only opens the dialogue and stops time. The health and the restart of time come with
    // ReviveMe.
    Hud().ManageRevive();
    EXPECT_TRUE(Active("/Hud/Revive"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Hud().ReviveMe();
    EXPECT_FALSE(Active("/Hud/Revive"));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // 500 is the full health of a character whose PlayerStats gets no values from the scene.
    EXPECT_FLOAT_EQ(Get<PlayerStats>("/Player").GetCurrentHealth(), 500.0f);
    EXPECT_TRUE(log.Contains("reviveMeee"));
}

// ---- Level 1 and the shop ----

TEST_F(HudTest, Level1HasNoHealthColourPauseOrShopButtonAndNeverShowsTheShopHint) {
    Open(1);
    for (const char* path : {"/Hud/Health", "/Hud/ColorBtn", "/Hud/PauseBtn", "/Hud/ShopBtn"}) {
        EXPECT_FALSE(Active(path)) << path;
    }
    // Asking for the button on level 1 does nothing at all. It does not use up the one-time hint
    // either: the stored flag stays 0, so the hint is still to come on a later level.
    Hud().ShowShopButton();
    EXPECT_FALSE(Active("/Hud/ShopBtn"));
    EXPECT_FALSE(Active("/Hud/Hand"));
    EXPECT_EQ(keys::Get(keys::FirstTimeShopOpen), 0);
}

TEST_F(HudTest, TheShopHintShowsOnceAndTheClosingFadeHoldsTheShopButtonBack) {
    Open(2);
    // The counterpart of the level 1 test: the same four objects stay visible from level 2 on.
    for (const char* path : {"/Hud/Health", "/Hud/ColorBtn", "/Hud/PauseBtn", "/Hud/ShopBtn"}) {
        EXPECT_TRUE(Active(path)) << path;
    }
    Hud().HideShopButton();
    // Set by hand to imitate the closing fade without running it.
    Hud().isShopClosing = true;
    Hud().ShowShopButton();
    EXPECT_TRUE(Active("/Hud/Hand"));
    EXPECT_TRUE(Active("/Hud/Black"));
    // The hint and the button are decided separately. The hint appears and is recorded as shown
    // even though the fade holds the button back.
    EXPECT_EQ(keys::Get(keys::FirstTimeShopOpen), 1);
    EXPECT_FALSE(Active("/Hud/ShopBtn")) << "not while the closing fade runs";

    Hud().isShopClosing = false;
    // Hidden by hand, so that a second appearance of the hint would be seen.
    Object("/Hud/Hand").SetActive(false);
    Hud().ShowShopButton();
    EXPECT_TRUE(Active("/Hud/ShopBtn"));
    EXPECT_FALSE(Active("/Hud/Hand")) << "the hint shows once";
}

// Opening and closing both have two stages: what happens inside the call, and what waits for the
// midway point of the fade. The checks before each advance cover the first stage, and those after
// it the second.
TEST_F(HudTest, TheShopOpensOverTheLevelAndClosingRecreatesTheCharacterWhereItStood) {
    Open(2);
    int notified = 0;
    // The tab starts switched off, so opening the shop really changes it, and a change event would
    // be counted here.
    Get<engine::Toggle>("/Hud/Shop/Tabs/PlayerTab").valueChanged.Add(this, [&](bool) { ++notified; });
    int closed = 0;
    UIManager::OnShopClosed.Add(this, [&] { ++closed; });

    Hud().OpenCoverShop();
    EXPECT_TRUE(Hud().IsShopOpen());
    EXPECT_FALSE(Active("/Hud/Health"));
    EXPECT_FALSE(Active("/Hud/FireBtn"));
    // The shop button is not in the list of objects to disable on opening, so the HUD hides it in
    // a step of its own.
    EXPECT_FALSE(Active("/Hud/ShopBtn"));
    EXPECT_TRUE(Active("/Hud/Shop/Weapons")) << "the panels switch at the fade's midway";
    // The fade is configured with 0.2 s, so its midway point, where the panels are exchanged, has
    // passed after 0.25 s.
    AdvanceScaled(0.25);
    EXPECT_FALSE(Active("/Hud/Shop/Weapons"));
    EXPECT_TRUE(Active("/Hud/Shop/Players"));
    EXPECT_TRUE(Active("/Hud/Shop/Tabs"));
    EXPECT_TRUE(Get<engine::Toggle>("/Hud/Shop/Tabs/PlayerTab").IsOn());
    EXPECT_EQ(notified, 0) << "the tab is set without its change event";
    // Lets the rest of the opening fade run out before the shop is closed.
    AdvanceScaled(0.3);

    // A position away from the origin, so that a character put back at a default place could not
    // pass for one that kept its position.
    Object("/Player").GetTransform().SetPosition({3.0f, 0.0f, 7.0f});
    Hud().CloseCoverShop();
    // The event is raised within the call, before the closing fade reaches its midway point.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("Player Position Changed"));
    EXPECT_EQ(Object("/Player").GetTransform().Position(), (engine::Vec3{3.0f, 0.0f, 7.0f}));
    EXPECT_FALSE(Hud().IsShopOpen());
    // Closed and closing overlap: the shop no longer counts as open, while this flag stays set
    // until midway and keeps the shop button hidden.
    EXPECT_TRUE(Hud().isShopClosing);
    AdvanceScaled(0.25);
    EXPECT_FALSE(Hud().isShopClosing);
    EXPECT_FALSE(Active("/Hud/Shop/Players"));
    EXPECT_FALSE(Active("/Hud/Shop/Tabs"));
    EXPECT_TRUE(Active("/Hud/Health"));
    EXPECT_TRUE(Active("/Hud/FireBtn"));
    // The button can return only because the closing flag was cleared at midway.
    EXPECT_TRUE(Active("/Hud/ShopBtn"));
    EXPECT_TRUE(Active("/Player")) << "the character is back after its restart";
}

// ---- Progress dots ----

TEST_F(HudTest, TheDotsCountTheEnemiesAlongTheCoverChainAndAdvanceOnePerKill) {
    Open(1);
    auto& dots = Get<LevelDotsHandler>("/Dots");
    ASSERT_EQ(LevelDotsHandler::Instance.Get(), &dots);
    // The covers hold 2, 3 and 1 enemies, giving 6 dots. The third cover does name a next cover,
    // the first one, but its hasNextCover is false. The flag ends the walk, and following the
    // reference alone would go round for ever.
    EXPECT_EQ(dots.GetNumberOfDotsToCreate(), 6);
    ASSERT_EQ(dots._dotDatas.size(), 6u);
    EXPECT_EQ(Object("/Dots").Children().size(), 6u);
    // Names the look of dot i from its active child. Current is tested before killed and killed
    // before empty, so the first active one decides.
    auto look = [&](int i) -> std::string {
        DotData* dot = dots._dotDatas[static_cast<size_t>(i)].Get();
        if (dot->currentTargetDot->ActiveSelf()) return "current";
        if (dot->TargetKilledDot->ActiveSelf()) return "killed";
        return dot->emptyDot->ActiveSelf() ? "empty" : "none";
    };
    EXPECT_EQ(look(0), "current");
    EXPECT_EQ(look(1), "empty");

    // One call does both halves of the move: the current dot turns to killed and its successor
    // becomes current.
    dots.ActiveNextDot();
    EXPECT_EQ(look(0), "killed");
    EXPECT_EQ(look(1), "current");
    // Dot 1 is current here, so five calls finish dots 1 to 5 and the other three find no dot left
    // to change.
    for (int i = 0; i < 8; ++i) dots.ActiveNextDot();  // past the last dot: harmless
    EXPECT_EQ(look(5), "killed");

    dots.CreateDots();  // the reset sequence rebuilds the row
    // The old dots are counted out only after a frame. If they stayed, the row would have 12
    // children instead of 6.
    Step();
    EXPECT_EQ(Object("/Dots").Children().size(), 6u) << "the old dots are gone";
    EXPECT_EQ(dots._currentDotIndex, 0);
    EXPECT_EQ(look(0), "current");
}

TEST_F(HudTest, ALevelOutsideTheTableGetsNoDots) {
    // The level table holds only ids 1 and 2, so there is no cover chain to count.
    Open(11);
    auto& dots = Get<LevelDotsHandler>("/Dots");
    EXPECT_TRUE(dots._dotDatas.empty());
    EXPECT_TRUE(log.Contains("no first cover for the current level; no dots"));
    // Advancing an empty row must simply return. There is nothing to compare afterwards, and the
    // test passes if the call comes back.
    dots.ActiveNextDot();
}

// ---- Panel effects while time is stopped ----

/// Two looping effects, one of them with the unscaled-time helper.
constexpr const char* kParticleScene = R"({ "objects": [
    { "name": "Confetti", "components": [ { "type": "ParticleSystem", "main": { "duration": 100 } },
                                          { "type": "UnscaledTimeParticle" } ] },
    { "name": "Still", "components": [ { "type": "ParticleSystem", "main": { "duration": 100 } } ] } ] })";

class UnscaledTimeParticleTest : public engine::test::GameFixture {};

TEST_F(UnscaledTimeParticleTest, APanelEffectMovesInRealTimeOnlyWhileTimeIsStopped) {
    // Both effects last 100 s and the test runs for about one, so neither playback time wraps
    // round and differences can be compared directly.
    LoadScene(kParticleScene);
    Step();
    auto& confetti = Get<engine::ParticleSystem>("/Confetti");
    auto& still = Get<engine::ParticleSystem>("/Still");

    engine::Time::SetTimeScale(0.0f);
    // The start times are read after time has stopped, so only movement during the stop is
    // measured.
    const float confettiAt = confetti.Time();
    const float stillAt = still.Time();
    // This advance counts real time, which goes on at a time scale of 0. The tolerance of 0.02 s
    // leaves room for about one frame.
    Advance(0.5);
    EXPECT_NEAR(confetti.Time() - confettiAt, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(still.Time(), stillAt) << "an effect without the helper stands still";

    engine::Time::SetTimeScale(1.0f);
    const float confettiThen = confetti.Time();
    const float stillThen = still.Time();
    Advance(0.5);
    // Resumed in its own time (within the frame the resume takes), with no extra step by the helper.
    EXPECT_NEAR(confetti.Time() - confettiThen, still.Time() - stillThen, 1.0f / 60.0f + 1e-4f);
    // The bound is one-sided: the effect may lag by the frame it takes to resume, but it must not
    // run ahead. Running ahead would mean that the helper still adds time on top of the normal
    // playback.
    EXPECT_LE(confetti.Time() - confettiThen, still.Time() - stillThen + 1e-4f);
}

}  // namespace
}  // namespace game
