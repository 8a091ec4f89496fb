/*
 * Turns the first reported ending of a level into stored results and a scene change, and serves
 * the pause and navigation buttons. The three ending methods share one path: Accept claims the
 * ending, the sound and keys follow, LevelManagerStory is told to stop, and ShowAndLeave runs on
 * as a routine. A win adds its rewards in between. The time scale is the state shared with the
 * buttons, which set it to 0 to pause and to 1 to resume, restart or leave.
 */
#include "game/story/UIMangerStory.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/PersistantUIManager.h"
#include "game/story/LevelManagerStory.h"

namespace game {

namespace {

constexpr const char* kResultScene = "level_complete";
constexpr const char* kStoryScene = "Gameplay";
constexpr const char* kHomeScene = "Home";
/// NextButton's pick after the last level: 0 .. kRandomLevels - 1.
constexpr int kRandomLevels = 10;

SoundAndMusicController* Sound() {
    return SoundAndMusicController::Instance.Get();
}

// A scene without a LevelManagerStory still ends normally; only the mark is left out.
void StopStoryLevel() {
    if (LevelManagerStory* level = LevelManagerStory::Instance.Get()) level->MarkLevelEnded();
}

/// Through the scene's loading screen, or straight away when it has none.
void LoadThroughLoadingScreen(const std::string& scene, bool async) {
    // The bar runs in scaled time: after a pause or an ending it would never move.
    engine::Time::SetTimeScale(1.0f);
    LoadingBarScript* loading = LoadingBarScript::Instance.Get();
    if (!loading) {
        engine::Scenes::Load(scene);
        return;
    }
    if (async)
        loading->LoadScene(scene);
    else
        loading->LoadSceneNoAsync(scene);
}

}  // namespace

void UIMangerStory::OnStart() {
    Instance = this;
    // The time scale carries over from the scene before, so a level sets its own normal speed.
    engine::Time::SetTimeScale(1.0f);
}

// ending_ leaves None once and is not reset here, so callers must test the result before they
// cause any side effect.
bool UIMangerStory::Accept(Ending ending) {
    if (ending_ != Ending::None) {
        engine::Log::Info("UIMangerStory: the level has already ended; a later ending is ignored");
        return false;
    }
    ending_ = ending;
    return true;
}

bool UIMangerStory::LevelCompleted(float delay) {
    if (!Accept(Ending::Completed)) return false;
    GameSettings::UpdateQuestAmount(GoalType::Levels3);
    GameSettings::UpdateQuestAmount(GoalType::Levels6);
    PlayClip(levelCompleteSound);
    // Set before WriteWinRewards, whose Prefs::Save then stores this key together with the
    // rewards.
    keys::Set(keys::LevelComplete, 1);
    WriteWinRewards();
    if (ChestManager* chests = ChestManager::Instance.Get()) chests->IncreaseLevel();
    StopStoryLevel();
    StartRoutine(ShowAndLeave(delay, levelCompleted, true));
    return true;
}

void UIMangerStory::WriteWinRewards() {
    // ModeSelection 1 means the cover list, with its own level index and unlock count; other
    // values use the story keys.
    const bool coverList = keys::Get(keys::ModeSelection) == 1;
    const int level = keys::Get(coverList ? keys::CoverModeSelectedLevel : keys::SelectedLevel);
    const auto& countKey = coverList ? keys::CasualModeUnlockedLevelsCount : keys::UnlockedLevelsCount;
    const int count = keys::Get(countKey);
    // The index is 0-based: level 0 pays 25 and level 4 pays 25 * 4 + 25 = 125.
    coins::Add(RewardFor(level));
    // Only a win on the newest unlocked level opens another: with a count of 3, index 2 raises it
    // to 4, while replaying index 0 leaves it at 3.
    if (count == level + 1) keys::Set(countKey, count + 1);
    keys::Set(keys::LevelCoins, RewardFor(level));
    keys::Set(keys::LevelEvent, 1);
    engine::Prefs::Save();
}

bool UIMangerStory::LevelFailed(float delay) {
    if (!Accept(Ending::Failed)) return false;
    PlayClip(levelFailedSound);
    keys::Set(keys::LevelComplete, 0);
    engine::Prefs::Save();
    StopStoryLevel();
    StartRoutine(ShowAndLeave(delay, levelFailed, false));
    return true;
}

bool UIMangerStory::TimesUp(float delay) {
    if (!Accept(Ending::TimesUp)) return false;
    PlayClip(levelFailedSound);
    keys::Set(keys::LevelComplete, 0);
    engine::Prefs::Save();
    StopStoryLevel();
    StartRoutine(ShowAndLeave(delay, timeUpDialogue, false));
    return true;
}

// The dialogue is taken by value because the routine outlives the call that started it; a
// reference could dangle across the waits.
engine::Routine UIMangerStory::ShowAndLeave(float delay, engine::Ref<engine::SceneObject> dialogue,
                                            bool showChestPanel) {
    co_await engine::Wait(delay);
    if (dialogue) dialogue->SetActive(true);
    if (showChestPanel)
        if (PersistantUIManager* overlay = PersistantUIManager::instance.Get()) overlay->ShowChestRewardPanel();
    co_await engine::Wait(kDialogueSeconds);
    engine::Log::Info("UIMangerStory: loading {}", kResultScene);
    engine::Scenes::Load(kResultScene);
    // Time stops only after both waits are over; at scale 0 they would not finish.
    engine::Time::SetTimeScale(0.0f);
}

// ---- Buttons ----

void UIMangerStory::PauseButton() {
    PlayClick();
    // Tested before music and time are touched, so a refused press makes its click and changes
    // nothing else.
    if (LevelManagerStory::TutorialWaitsOnGroundTheme()) return;
    if (SoundAndMusicController* sound = Sound()) sound->MuteMusic();
    engine::Time::SetTimeScale(0.0f);
    if (pauseDialogue) pauseDialogue->SetActive(true);
}

void UIMangerStory::ResumeButton() {
    PlayClick();
    // Music returns only when its setting is 1, so a pause does not switch it on for a player who
    // turned it off.
    if (SoundAndMusicController* sound = Sound(); sound && keys::Get(keys::Music) == 1) sound->PlayMusic();
    engine::Time::SetTimeScale(1.0f);
    if (pauseDialogue) pauseDialogue->SetActive(false);
}

void UIMangerStory::RestartButton() {
    engine::Time::SetTimeScale(1.0f);
    engine::Scene* active = engine::Scenes::Active();
    if (!active) return;
    engine::Scenes::Load(active->BuildIndex());
}

void UIMangerStory::NextButton() {
    PlayClick();
    int next = keys::Get(keys::SelectedLevel);
    // With TotalLevels at 20, index 18 moves on to 19, and index 19 draws from 0 to 9.
    if (next < keys::Get(keys::TotalLevels) - 1)
        ++next;
    else
        next = engine::Random::Range(0, kRandomLevels);
    keys::Set(keys::SelectedLevel, next);
    // The id counts from 1 and the index from 0, so both are written here to name the same level.
    GameSettings::SetSelectedLevelId(next + 1);
    LoadThroughLoadingScreen(kStoryScene, true);
}

void UIMangerStory::MainMenuButton() {
    PlayClick();
    LoadThroughLoadingScreen(kHomeScene, true);
}

void UIMangerStory::MainMenuButtonWithOutAsync() {
    PlayClick();
    LoadThroughLoadingScreen(kHomeScene, false);
}

REFLECT_COMPONENT(UIMangerStory,
                  FIELDS(pauseDialogue, levelCompleted, levelFailed, timeUpDialogue, levelCompleteSound,
                         levelFailedSound),
                  OPERATIONS(PauseButton, ResumeButton, RestartButton, NextButton, MainMenuButton,
                             MainMenuButtonWithOutAsync));

}  // namespace game
