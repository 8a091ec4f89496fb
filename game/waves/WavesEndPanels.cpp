/*
 * Handles the opening and the buttons of the win and lose panels. A win button that changes the
 * saved level id does so before any load is asked for, so that the next scene finds the new id.
 * Both ways out set the time scale to 1. The lose panel leaves the saved id alone.
 */
#include "game/waves/WavesEndPanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/waves/LevelManagerWaves.h"

namespace game {

namespace {

constexpr const char* kWavesScene = "Waves";

void Reload(const engine::Ref<engine::SceneObject>& loading) {
    // Lets the new scene run at normal speed, whatever scale the finished level was left at.
    engine::Time::SetTimeScale(1.0f);
    if (loading) loading->SetActive(true);
    engine::Scenes::Load(kWavesScene, engine::LoadSceneMode::Single);
}

// Home loads asynchronously, unlike Reload; nothing here waits for the result, so it is dropped.
void GoHome(const engine::Ref<engine::SceneObject>& loading, const std::string& scene) {
    if (loading) loading->SetActive(true);
    engine::Time::SetTimeScale(1.0f);
    (void)engine::Scenes::LoadAsync(scene, engine::LoadSceneMode::Single);
}

}  // namespace

void LevelCompletePanelWaves::OnEnable() {
    // Must come before OnLastLevel, which reads this reference.
    levelManager = GetEngine().FindObjectOfType<LevelManagerWaves>();
    if (OnLastLevel()) {
        if (nextLevelButton) nextLevelButton->SetActive(false);
        if (playFromStartButton) playFromStartButton->SetActive(true);
    }
    if (musicSource) musicSource->Stop();
}

// False when no level manager was found, so the panel then leaves its buttons as the scene set
// them.
bool LevelCompletePanelWaves::OnLastLevel() const {
    const LevelManagerWaves* manager = levelManager.Get();
    return manager && manager->CurrentLevel().id == maxLevelId;
}

// With maxLevelId 10, winning level 4 turns a saved 4 into 5, while winning level 10 changes
// nothing.
void LevelCompletePanelWaves::LevelProgress() {
    if (!OnLastLevel()) LevelManagerWaves::SetCurrentLevelId(LevelManagerWaves::CurrentLevelId() + 1);
}

void LevelCompletePanelWaves::NextLevel() {
    LevelProgress();
    RestartLevel();
}

void LevelCompletePanelWaves::RestartLevel() {
    Reload(loading);
}

// Saves the progress first, so that leaving for home keeps the win.
void LevelCompletePanelWaves::Home() {
    LevelProgress();
    GoHome(loading, homeSceneName);
}

void LevelCompletePanelWaves::PlayFromStart() {
    LevelManagerWaves::SetCurrentLevelId(1);
    RestartLevel();
}

void LevelFailedPanelWaves::OnEnable() {
    if (musicSource) musicSource->Stop();
}

void LevelFailedPanelWaves::RestartLevel() {
    Reload(loading);
}

void LevelFailedPanelWaves::Home() {
    GoHome(loading, homeSceneName);
}

REFLECT_COMPONENT(LevelCompletePanelWaves,
                  FIELDS(musicSource, homeSceneName, maxLevelId, nextLevelButton, playFromStartButton, loading),
                  RULES(AtLeast(maxLevelId, 1)),
                  OPERATIONS(LevelProgress, NextLevel, RestartLevel, Home, PlayFromStart));
REFLECT_COMPONENT(LevelFailedPanelWaves, FIELDS(musicSource, homeSceneName, loading), OPERATIONS(RestartLevel, Home));

}  // namespace game
