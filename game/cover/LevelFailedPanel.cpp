/*
 * Silences the level music and shows the advert when a level is lost, then leaves by one of two
 * buttons. Both buttons start their action first and hide the advert afterwards.
 */
#include "game/cover/LevelFailedPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdmobManager.h"
#include "game/cover/HomeSceneLoad.h"
#include "game/cover/Managers.h"
#include "game/cover/SceneResetManager.h"

namespace game {

void LevelFailedPanel::OnEnable() {
    if (bgMusic) bgMusic->Stop();
    if (levelFail) levelFail->Play();
    if (AdmobManager::Instance) AdmobManager::Instance->ShowNativeOverlayAd();
}

void LevelFailedPanel::Home() {
    // The loading overlay goes up before the home load is requested, so it already covers the
    // panel while the load runs.
    if (loading) loading->SetActive(true);
    LoadHomeFromPanel("LevelFailedPanel");
    if (AdmobManager::Instance) AdmobManager::Instance->HideNativeOverlayAd();
}

void LevelFailedPanel::RestartLevel() {
    Managers* managers = Managers::Find();
    if (managers && managers->sceneResetManager) {
        managers->sceneResetManager->RestartLevel();
    } else {
        engine::Log::Warning("LevelFailedPanel on {}: no SceneResetManager in the scene's registry; no restart",
                             Object().Path());
    }
    // Outside the branch on purpose of order: the advert is hidden even when no manager was found
    // and the level does not restart.
    if (AdmobManager::Instance) AdmobManager::Instance->HideNativeOverlayAd();
}

REFLECT_COMPONENT(LevelFailedPanel, FIELDS(homeSceneIndex, asyncSceneSwitch, loading, levelFail, bgMusic),
                  OPERATIONS(Home, RestartLevel));

}  // namespace game
