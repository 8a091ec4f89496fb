#pragma once
// GameplaySceneButtonsHandler: the endings, pause, settings and navigation buttons of the older story levels.
// LevelCompleted pays 25 × level + 25 coins, unlocks the next level when the unlock count is level + 1 and writes
// "LEVEL_COMPLETE" = 1; LevelFailed writes 0 and TimesUp 2. Each shows its screen and loads "level_complete" 2 s
// later ("completeScene"), writing "STORY_RESULT_SCENE" = "GameplayOlder" first so that the result scene's Next and
// Restart lead back to the older levels. The time scale is left alone by the endings.
//
// Decisions kept here on purpose:
//  - A level ends once: the first ending sets the controller's completed or failed flag and every later ending is
//    logged and refused, so nothing is paid twice and "LEVEL_COMPLETE" keeps the first outcome.
//  - The settings screen slows time to 0.001 after 1.3 s; closing it within that time cancels the slow-down.

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace game {

class GameplaySceneButtonsHandler final : public engine::Component {
    SOAK_COMPONENT(GameplaySceneButtonsHandler)
public:
    static inline engine::Ref<GameplaySceneButtonsHandler> Instance;

    static constexpr float kResultDelay = 2.0f;
    static constexpr float kSettingsSlowDownDelay = 1.3f;
    static constexpr float kSettingsTimeScale = 0.001f;

    engine::Ref<engine::SceneObject> GamePauseScreen;
    engine::Ref<engine::SceneObject> GameFailScreen;
    engine::Ref<engine::SceneObject> GameCompleteScreen;
    engine::Ref<engine::SceneObject> timeUpScreen;
    engine::Ref<engine::SceneObject> textureScreen;
    engine::Ref<engine::SceneObject> settingScreen;
    engine::AssetRef<engine::AudioClip> levelCompleteSound;
    engine::AssetRef<engine::AudioClip> levelFailedSound;

    /// The endings; each returns false (logged) when the level had already ended.
    bool LevelCompleted();
    bool LevelFailed();
    bool TimesUp();
    void textureScreenToggle();

    // ---- Buttons ----
    void PauseButtonPressed();
    void ResumeButtonPressed();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextButtonPressed();
    void SettingsButtonPressed();
    void CloseSettings();
    void LoadFinalScene();

    // ---- Delayed calls (by name) ----
    void completeScene();
    void DecreaseTimeScale();

protected:
    void OnWake() override;

private:
    /// The first ending wins; sets the controller's completed or failed flag.
    bool Accept(bool completed);
    bool ended_ = false;
};

}  // namespace game
