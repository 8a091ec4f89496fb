#include "game/story/older/GameplaySceneButtonsHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void GameplaySceneButtonsHandler::OnWake() {
    Instance = this;
}

bool GameplaySceneButtonsHandler::LevelCompleted() {
    return false;
}
bool GameplaySceneButtonsHandler::LevelFailed() {
    return false;
}
bool GameplaySceneButtonsHandler::TimesUp() {
    return false;
}
void GameplaySceneButtonsHandler::textureScreenToggle() {}
void GameplaySceneButtonsHandler::PauseButtonPressed() {}
void GameplaySceneButtonsHandler::ResumeButtonPressed() {}
void GameplaySceneButtonsHandler::RestartButtonPressed() {}
void GameplaySceneButtonsHandler::HomeButtonPressed() {}
void GameplaySceneButtonsHandler::NextButtonPressed() {}
void GameplaySceneButtonsHandler::SettingsButtonPressed() {}
void GameplaySceneButtonsHandler::CloseSettings() {}
void GameplaySceneButtonsHandler::LoadFinalScene() {}
void GameplaySceneButtonsHandler::completeScene() {}
void GameplaySceneButtonsHandler::DecreaseTimeScale() {}

REFLECT_COMPONENT(GameplaySceneButtonsHandler,
                  FIELDS(GamePauseScreen, GameFailScreen, GameCompleteScreen, timeUpScreen, textureScreen,
                         settingScreen, levelCompleteSound, levelFailedSound),
                  OPERATIONS(LevelCompleted, LevelFailed, TimesUp, textureScreenToggle, PauseButtonPressed,
                             ResumeButtonPressed, RestartButtonPressed, HomeButtonPressed, NextButtonPressed,
                             SettingsButtonPressed, CloseSettings, LoadFinalScene, completeScene, DecreaseTimeScale));

}  // namespace game
