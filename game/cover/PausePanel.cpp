/*
 * Freezes time when the panel is enabled and forwards its operations: resuming to UIManager, going
 * home to LoadHomeFromPanel and restarting to SceneResetManager. Nothing here sets time running
 * again itself.
 */
#include "game/cover/PausePanel.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cover/HomeSceneLoad.h"
#include "game/cover/Managers.h"
#include "game/cover/SceneResetManager.h"
#include "game/cover/TimeManager.h"
#include "game/cover/UIManager.h"

namespace game {

void PausePanel::OnEnable() {
    Managers* managers = Managers::Find();
    if (managers && managers->timeManager) {
        managers->timeManager->StopTime();
    } else {
        // Without a TimeManager the engine's scale is set directly, so the game still stops.
        engine::Time::SetTimeScale(0.0f);
    }
}

void PausePanel::ContinueGame() {
    if (UIManager::Instance) {
        UIManager::Instance->UnPauseGame();
    } else {
        engine::Log::Warning("PausePanel on {}: no UIManager in the scene; cannot resume", Object().Path());
    }
}

void PausePanel::Home() {
    // The overlay goes up before the load is requested, so it is already active when the scene
    // change begins.
    if (loading) loading->SetActive(true);
    LoadHomeFromPanel("PausePanel");
}

void PausePanel::RestartLevel() {
    // Find also covers a panel used before the registry has started.
    Managers* managers = Managers::Find();
    if (managers && managers->sceneResetManager) {
        managers->sceneResetManager->RestartLevel();
    } else {
        engine::Log::Warning("PausePanel on {}: no SceneResetManager in the scene's registry; no restart",
                             Object().Path());
    }
}

REFLECT_COMPONENT(PausePanel, FIELDS(homeSceneIndex, asyncSceneSwitch, loading),
                  OPERATIONS(ContinueGame, Home, RestartLevel));

}  // namespace game
