// A waves level on the shipped content, played from scene start: to a win (kills counted, spawning stopped, the
// living enemies defeated, the win panel moving the saved level on, the chest level raised), to a loss (stones take
// the turret to 0, the wrecked gun, the lose panel after 4 s), and with the gun store opened and closed mid-level.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/GameplayUIManagerWaves.h"
#include "game/waves/SmoothCamTransition.h"
#include "tests/game/waves/WavesScenarioFixture.h"

namespace game::test {
namespace {

using State = EnemyControllerWaves::CharacterStates;

class WavesLevelScenarioTest : public WavesScenarioFixture {};

TEST_F(WavesLevelScenarioTest, SoakingTheTargetWinsTheLevelAndTheWinPanelMovesTheSavedLevelOn) {
    Open(1);
    ASSERT_EQ(Manager().CurrentLevel().id, 1);
    const int target = Manager().CurrentLevel().killingTarget;
    EXPECT_EQ(Get<engine::Text>("/Canvas/HUD/Kills").text, "0 / " + std::to_string(target));
    const int chestLevel = keys::Get(keys::ChestLevel);
    ASSERT_TRUE(engine::UiInput::Down(kTouchPanel));

    ASSERT_TRUE(PlayUntil([&] { return Manager().LevelEnded(); }, 180.0, true)) << "the level never ended";
    ASSERT_FALSE(Turret().IsDead()) << "lost instead of won";
    // A win plays the source the scene calls "No" (the names of the two end sources are swapped in the scene data).
    EXPECT_TRUE(Get<engine::AudioSource>("/Audio/No").IsPlaying());
    EXPECT_FALSE(Get<engine::AudioSource>("/Audio/Yeah").IsPlaying());
    EXPECT_FALSE(Get<engine::AudioSource>("/Audio/Music").IsPlaying());
    EXPECT_EQ(LevelManagerWaves::_killCount, target);
    EXPECT_EQ(Get<engine::Text>("/Canvas/HUD/Kills").text, std::to_string(target) + " / " + std::to_string(target));
    EXPECT_FALSE(Spawner()._canSpawnEnemies);
    EXPECT_EQ(keys::Get(keys::ChestLevel), chestLevel + 1) << "the chest level rises at once";
    EXPECT_EQ(Count([](const auto& e) { return !e.IsDead() && e.CurrentState() != State::Defeat; }), 0);
    EXPECT_FALSE(Turret()._canTakeFireInput);

    // Nothing more spawns, and the panel comes 4 s after the win.
    const int enemies = Count([](const auto&) { return true; });
    AdvanceScaled(3.9);
    EXPECT_FALSE(Shown(kWinPanel));
    EXPECT_LE(Count([](const auto&) { return true; }), enemies);
    AdvanceScaled(0.2);
    ASSERT_TRUE(Shown(kWinPanel));
    EXPECT_TRUE(engine::UiInput::Tap("/Canvas/LevelCompletePanel/Next"));
    EXPECT_EQ(LevelManagerWaves::CurrentLevelId(), 2);
    Step(2);
    EXPECT_EQ(Manager().CurrentLevel().id, 2) << "Next reloads Waves on the next level";
}

TEST_F(WavesLevelScenarioTest, StonesTakeTheTurretToZeroAndTheLosePanelFollowsFourSecondsLater) {
    Open(2);
    ASSERT_TRUE(PlayUntil([&] { return Turret().IsDead(); }, 400.0, false)) << "the stones never won";
    EXPECT_FLOAT_EQ(Turret().health, 0.0f);
    EXPECT_TRUE(Get<engine::AudioSource>("/Audio/Yeah").IsPlaying());
    EXPECT_EQ(engine::Physics::Gravity(), engine::Vec3(0.0f, -9.81f, 0.0f)) << "stones fall under their own gravity";
    EXPECT_TRUE(Shown("/Turret/Wrecks/Wreck1"));
    EXPECT_FALSE(Shown("/Turret/Guns/Gun1"));
    EXPECT_FALSE(Shown(kTouchPanel));
    EXPECT_TRUE(Shown("/Turret/Smoke"));
    AdvanceScaled(3.9);
    EXPECT_FALSE(Shown(kLosePanel));
    AdvanceScaled(0.2);
    EXPECT_TRUE(Shown(kLosePanel));
    EXPECT_FALSE(Shown(kWinPanel));
    // The enemies standing on their spots cheer.
    EXPECT_GT(Count([](const auto& e) { return e.CurrentState() == State::Victory; }), 0);
    EXPECT_EQ(LevelManagerWaves::CurrentLevelId(), 2);
    EXPECT_TRUE(engine::UiInput::Tap("/Canvas/LevelFailedPanel/Restart"));
    Step(2);
    EXPECT_EQ(Manager().CurrentLevel().id, 2);
}

TEST_F(WavesLevelScenarioTest, GunStoreStopsTimeAtTheGunAndTheRewardedUnlockSavesTheGun) {
    Open(1);
    ASSERT_TRUE(PlayUntil([&] { return Stones() > 0; }, 60.0, false)) << "no stone was thrown";
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/HUD/StoreButton"));
    EXPECT_TRUE(Shown("/Canvas/StorePanel"));
    EXPECT_FALSE(Shown("/Canvas/HUD/StoreButton"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "time runs while the camera moves";
    ASSERT_TRUE(PlayUntil([] { return engine::Time::TimeScale() == 0.0f; }, 1.5, false));
    EXPECT_EQ(Stones(), 0) << "stones in the air are cleared when the store opens";
    Step();
    EXPECT_EQ(Stones(), 0);

    // Looking at a locked gun offers the video; the reward unlocks it, saves it and closes the store.
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/StorePanel/Gun3"));
    EXPECT_TRUE(Shown("/Turret/Guns/Gun3"));
    EXPECT_TRUE(Shown("/Canvas/StorePanel/WatchVideo"));
    Turret().GiveAdReward();
    EXPECT_EQ(engine::Prefs::GetInt(keys::WaveModeWpn(2)), 1);
    EXPECT_EQ(StaticFPSController::LastSelectedUnlockedGun(), 2);
    EXPECT_EQ(keys::Get(keys::WaterColor), 2);
    EXPECT_EQ(keys::Get(keys::SelectedBulletId), 3);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("/Canvas/StorePanel"));
    EXPECT_FALSE(Shown("/Canvas/StorePanel/WatchVideo"));
    EXPECT_TRUE(Shown("/Canvas/HUD/StoreButton"));
    EXPECT_FALSE(Get<engine::Button>("/Canvas/HUD/StoreButton").Interactable());
    AdvanceScaled(2.1);
    EXPECT_TRUE(Get<engine::Button>("/Canvas/HUD/StoreButton").Interactable());
    EXPECT_EQ(SmoothCamTransition::Instance->transitionDecision, 0) << "the camera is back";
}

TEST_F(WavesLevelScenarioTest, ClosingTheStoreAfterLookingAtALockedGunShowsTheLastUnlockedGunAgain) {
    Open(1);
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/HUD/StoreButton"));
    ASSERT_TRUE(PlayUntil([] { return engine::Time::TimeScale() == 0.0f; }, 1.5, false));
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/StorePanel/Gun2"));
    EXPECT_TRUE(Shown("/Turret/Guns/Gun2"));
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/StorePanel/Close"));
    EXPECT_TRUE(Shown("/Turret/Guns/Gun1"));
    EXPECT_FALSE(Shown("/Turret/Guns/Gun2"));
    EXPECT_EQ(engine::Prefs::GetInt(keys::WaveModeWpn(1)), 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game::test
