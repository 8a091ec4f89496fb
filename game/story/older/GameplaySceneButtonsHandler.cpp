/*
 * Ends, pauses and leaves an older story level. LevelCompleted, LevelFailed and TimesUp must first
 * get past Accept; each then saves its outcome, shows a screen and schedules completeScene, which
 * loads the result scene. Pausing and opening the settings change the time scale, the sound and a
 * flag on GameManager, and their closing counterparts bring back normal time and the saved music
 * choice. Restart, Home and Next set the time scale to 1 before they load a scene. Timer,
 * GameManager and the sound controller are looked up when needed, and steps that use them are
 * skipped when they are absent.
 */
#include "game/story/older/GameplaySceneButtonsHandler.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/Coins.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SceneShortcuts.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/Timer.h"

namespace game {

namespace {

constexpr const char* kResultScene = "level_complete";
constexpr const char* kOlderStoryScene = "GameplayOlder";
constexpr const char* kHomeScene = "Home";
// Serves both as the amount per level and as the base amount in LevelCompleted's reward.
constexpr int kCoinsPerLevel = 25;
/// NextButtonPressed's pick after the last level: 0 .. kRandomLevels - 1.
constexpr int kRandomLevels = 10;

SoundAndMusicController* Sound() {
    return SoundAndMusicController::Instance.Get();
}

// Follows the saved setting instead of simply playing, so closing a dialog doesn't bring back
// music the player has turned off. Only the value 1 counts as on.
void MusicAsSaved() {
    SoundAndMusicController* sound = Sound();
    if (!sound) return;
    if (keys::Get(keys::Music) == 1)
        sound->PlayMusic();
    else
        sound->MuteMusic();
}

void StopCountdown() {
    if (Timer* timer = Timer::Instance.Get()) timer->StopTimer();
}

/// Through the scene's loading screen, or straight away when it has none.
void LoadThroughLoadingScreen(const std::string& scene) {
    if (LoadingBarScript* loading = LoadingBarScript::Instance.Get())
        loading->LoadScene(scene);
    else
        engine::Scenes::Load(scene);
}

}  // namespace

void GameplaySceneButtonsHandler::OnWake() {
    // Lets other code reach the handler without a reference; if a second one wakes, it takes the
    // place of the first.
    Instance = this;
}

// ---- Endings ----

bool GameplaySceneButtonsHandler::Accept(bool completed) {
    GameManager* level = GameManager::Instance.Get();
    // ended_ covers a scene without a GameManager, while LevelEnded also catches an ending that
    // the GameManager knows of but that didn't come through here.
    if (ended_ || (level && level->LevelEnded())) {
        engine::Log::Info("GameplaySceneButtonsHandler: the level has already ended; a later ending is ignored");
        return false;
    }
    ended_ = true;
    // The conditional picks which of the two flags is set, so one call marks the level either
    // completed or failed, not both.
    if (level) (completed ? level->hasGameCompleted : level->hasGameFailed) = true;
    return true;
}

bool GameplaySceneButtonsHandler::LevelCompleted() {
    // Must come before anything is paid or saved: a refused call leaves coins, unlocks and the
    // stored outcome untouched.
    if (!Accept(true)) return false;
    PlayClip(levelCompleteSound);
    keys::Set(keys::LevelComplete, 1);
    StopCountdown();
    const int level = keys::Get(keys::SelectedLevel);
    const int count = keys::Get(keys::UnlockedLevelsCount);
    // SelectedLevel counts from 0, so the first level still pays: level 0 gives 25 coins, level 3
    // gives 25 * 3 + 25 = 100.
    const int reward = kCoinsPerLevel * level + kCoinsPerLevel;
    coins::Add(reward);
    // Only finishing the newest unlocked level opens another. With 4 unlocked, finishing level 3
    // raises the count to 5, while replaying level 1 leaves it at 4, since 4 is not 1 + 1.
    if (count == level + 1) keys::Set(keys::UnlockedLevelsCount, count + 1);
    keys::Set(keys::LevelCoins, reward);
    keys::Set(keys::LevelEvent, 1);
    // Saved before the delayed scene change, so the reward and the unlock don't depend on
    // completeScene being reached.
    engine::Prefs::Save();
    Show(GameCompleteScreen, true);
    Invoke(&GameplaySceneButtonsHandler::completeScene, kResultDelay);
    return true;
}

bool GameplaySceneButtonsHandler::LevelFailed() {
    if (!Accept(false)) return false;
    PlayClip(levelFailedSound);
    StopCountdown();
    keys::Set(keys::LevelComplete, 0);
    engine::Prefs::Save();
    Show(GameFailScreen, true);
    Invoke(&GameplaySceneButtonsHandler::completeScene, kResultDelay);
    return true;
}

bool GameplaySceneButtonsHandler::TimesUp() {
    // Running out of time sets the GameManager's failed flag, just as LevelFailed does; the stored
    // 2 in place of 0 is what tells the two apart later.
    if (!Accept(false)) return false;
    engine::Log::Info("timesUpfunction");
    keys::Set(keys::LevelComplete, 2);
    Show(timeUpScreen, true);
    keys::Set(keys::LevelEvent, 2);
    engine::Prefs::Save();
    Invoke(&GameplaySceneButtonsHandler::completeScene, kResultDelay);
    return true;
}

void GameplaySceneButtonsHandler::completeScene() {
    // Written as the result scene loads, so that its Next and Restart come back here and nothing else reads it.
    keys::Set(keys::StoryResultScene, kOlderStoryScene);
    engine::Scenes::Load(kResultScene);
}

// Swaps the time-up screen for the fail screen within the current scene; no scene is loaded and no
// saved key changes.
void GameplaySceneButtonsHandler::LoadFinalScene() {
    Show(timeUpScreen, false);
    Show(GameFailScreen, true);
}

void GameplaySceneButtonsHandler::textureScreenToggle() {
    PlayClick();
    if (textureScreen) textureScreen->SetActive(!textureScreen->ActiveSelf());
}

// ---- Pause ----

void GameplaySceneButtonsHandler::PauseButtonPressed() {
    // While the tutorial waits on the ground theme, the press is dropped before anything changes,
    // so there is no half-paused state to undo.
    if (LevelManagerStory::TutorialWaitsOnGroundTheme()) return;
    engine::Time::SetTimeScale(0.0f);
    if (Timer* timer = Timer::Instance.Get()) timer->PauseTimer();
    PlayClick();
    if (SoundAndMusicController* sound = Sound()) sound->MuteMusic();
    engine::AudioListener::SetVolume(0.0f);
    if (GameManager* level = GameManager::Instance.Get()) level->isPausedDialogOn = true;
    Show(GamePauseScreen, true);
}

// Undoes PauseButtonPressed piece by piece: time scale, countdown, listener volume, music, flag
// and screen. A step added to one of the two methods needs its counterpart in the other. The
// volume is back at 1 before the click is played.
void GameplaySceneButtonsHandler::ResumeButtonPressed() {
    engine::Time::SetTimeScale(1.0f);
    if (Timer* timer = Timer::Instance.Get()) timer->ResumeTimer();
    engine::AudioListener::SetVolume(1.0f);
    PlayClick();
    MusicAsSaved();
    if (GameManager* level = GameManager::Instance.Get()) level->isPausedDialogOn = false;
    Show(GamePauseScreen, false);
}

// ---- Navigation ----

void GameplaySceneButtonsHandler::RestartButtonPressed() {
    // The pause screen leaves the time scale at 0 and the settings at 0.001, so it is put back to
    // 1 before the load. SelectedLevel isn't touched, so the same level stays selected.
    engine::Time::SetTimeScale(1.0f);
    if (Timer* timer = Timer::Instance.Get()) timer->ResetTimer();
    engine::AudioListener::SetVolume(1.0f);
    PlayClick();
    LoadThroughLoadingScreen(kOlderStoryScene);
    engine::Log::Info("<color=green>Loading the scene again....</color>");
}

void GameplaySceneButtonsHandler::HomeButtonPressed() {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    PlayClick();
    LoadThroughLoadingScreen(kHomeScene);
}

void GameplaySceneButtonsHandler::NextButtonPressed() {
    engine::Time::SetTimeScale(1.0f);
    PlayClick();
    int next = keys::Get(keys::SelectedLevel);
    // TotalLevels - 1 is the last index. With 10 levels, 8 moves on to 9, and 9 leads to a random
    // pick from 0 to 9, which may be the same level again.
    if (next < keys::Get(keys::TotalLevels) - 1)
        ++next;
    else
        next = engine::Random::Range(0, kRandomLevels);
    // Stored before the load because the older levels share one scene, and this key is what says
    // which level was chosen.
    keys::Set(keys::SelectedLevel, next);
    LoadThroughLoadingScreen(kOlderStoryScene);
}

// ---- Settings ----

void GameplaySceneButtonsHandler::SettingsButtonPressed() {
    Invoke(&GameplaySceneButtonsHandler::DecreaseTimeScale, kSettingsSlowDownDelay);
    Show(settingScreen, true);
    if (GameManager* level = GameManager::Instance.Get()) level->isSettingsDialogOn = true;
    PlayClick();
    if (SoundAndMusicController* sound = Sound()) sound->MuteAllSoundsExceptMusic();
}

void GameplaySceneButtonsHandler::DecreaseTimeScale() {
    // Close to frozen but not zero: at 0.001, a real minute moves game time on by 0.06 s.
    engine::Time::SetTimeScale(kSettingsTimeScale);
}

// Cancels just the slow-down by naming its method; a bare CancelInvoke would also drop a pending
// completeScene, and an ended level would then not reach its result scene. If the slow-down has
// already happened, setting the scale to 1 undoes it.
void GameplaySceneButtonsHandler::CloseSettings() {
    // Closed before the slow-down came due: it must not freeze the level afterwards.
    CancelInvoke(&GameplaySceneButtonsHandler::DecreaseTimeScale);
    PlayClick();
    MusicAsSaved();
    engine::Time::SetTimeScale(1.0f);
    if (GameManager* level = GameManager::Instance.Get()) level->isSettingsDialogOn = false;
    Show(settingScreen, false);
}

REFLECT_COMPONENT(GameplaySceneButtonsHandler,
                  FIELDS(GamePauseScreen, GameFailScreen, GameCompleteScreen, timeUpScreen, textureScreen,
                         settingScreen, levelCompleteSound, levelFailedSound),
                  OPERATIONS(LevelCompleted, LevelFailed, TimesUp, textureScreenToggle, PauseButtonPressed,
                             ResumeButtonPressed, RestartButtonPressed, HomeButtonPressed, NextButtonPressed,
                             SettingsButtonPressed, CloseSettings, LoadFinalScene, completeScene, DecreaseTimeScale));

}  // namespace game
