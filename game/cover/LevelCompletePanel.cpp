/*
 * Drives the won-level panel from its opening to the button that leaves it. OnEnable settles the
 * win in one pass: sounds, unlock through the scene's LevelManager, payment, advert. The buttons
 * hand over to the SceneResetManager or the home loader and then take the advert down. Managers
 * are looked up at each use, and a missing one costs only its own step.
 */
#include "game/cover/LevelCompletePanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobManager.h"
#include "game/cover/HomeSceneLoad.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/SceneResetManager.h"
#include "game/foundation/Coins.h"

namespace game {

namespace {
// The callers take null as "skip the reset", so a button still hides the advert when the registry
// lacks the manager.
SceneResetManager* ResetManager() {
    Managers* managers = Managers::Find();
    if (managers && managers->sceneResetManager) return managers->sceneResetManager.Get();
    engine::Log::Warning("LevelCompletePanel: no SceneResetManager in the scene's registry; the level is not reset");
    return nullptr;
}
void HideNativeOverlay() {
    if (AdmobManager::Instance) AdmobManager::Instance->HideNativeOverlayAd();
}
}  // namespace

void LevelCompletePanel::OnEnable() {
    if (healthUi) healthUi->SetActive(true);
    if (bgMusic) bgMusic->Stop();
    if (levelCompleteSound) levelCompleteSound->Play();
    Managers* managers = Managers::Find();
    if (managers && managers->levelManager) {
        // This runs on every opening, paid or not. A repeat is harmless because UnlockNextLevel
        // returns early once the key is 1.
        managers->levelManager->UnlockNextLevel();
    } else {
        engine::Log::Warning("LevelCompletePanel on {}: no level manager; the next level is not unlocked",
                             Object().Path());
    }
    if (_rewardPaid) {
        engine::Log::Info("LevelCompletePanel on {}: the reward of this completion is already paid", Object().Path());
    } else {
        coins::Add(rewardCoins);
        // The flag lives in this component, so closing and reopening the panel keeps it. Only
        // NewCompletion clears it: with 50 coins per win, two openings of one win add 50, not 100.
        _rewardPaid = true;
    }
    if (coinParticleImage) coinParticleImage->Play();
    if (AdmobManager::Instance) AdmobManager::Instance->ShowNativeOverlayAd();
}

void LevelCompletePanel::NextLevel() {
    if (SceneResetManager* reset = ResetManager()) reset->NextLevel();
    HideNativeOverlay();
}

void LevelCompletePanel::Home() {
    if (loading) loading->SetActive(true);
    LoadHomeFromPanel("LevelCompletePanel");
    HideNativeOverlay();
}

void LevelCompletePanel::RestartLevel() {
    if (SceneResetManager* reset = ResetManager()) reset->RestartLevel();
    HideNativeOverlay();
}

REFLECT_COMPONENT(LevelCompletePanel,
                  FIELDS(homeSceneIndex, asyncSceneSwitch, nextLevelButton, loading, levelCompleteSound, bgMusic,
                         rateUsDialogue, maxLevelId, rewardCoins, StreamingAnim, coinParticleImage, healthUi),
                  RULES(AtLeast(rewardCoins, 0)), OPERATIONS(NextLevel, Home, RestartLevel));

}  // namespace game
