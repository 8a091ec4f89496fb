/*
 * Shows and hides the waves HUD's objects when other code asks for it. The two end-of-level calls
 * hide the play buttons at once and hand their panel to a routine, so the wait does not hold up
 * the caller. Pausing works through the engine's time scale, which the pause calls and the scene
 * change both set. References are tested before use, so an unassigned panel or button is simply
 * passed over.
 */
#include "game/waves/GameplayUIManagerWaves.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/FadeUIImage.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/PersistantUIManager.h"
#include "game/waves/StaticFPSController.h"

namespace game {

namespace {

// Null entries are skipped, so a list may contain unassigned slots.
void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (object) object->SetActive(shown);
}

}  // namespace

// The first instance to wake takes the slot; a later one leaves it alone while that reference is
// still set.
void GameplayUIManagerWaves::OnWake() {
    if (!Instance) Instance = this;
}

// Restores the toggle of the gun selected last. With three toggles the indexes 0 to 2 are
// accepted; anything else, or an empty slot, leaves the toggles as they are.
void GameplayUIManagerWaves::ManageGunUIToggleImages() {
    const int index = StaticFPSController::LastSelectedUnlockedGun();
    if (index < 0 || index >= static_cast<int>(gunToogleImages.size())) return;
    if (engine::Toggle* toggle = gunToogleImages[index].Get()) toggle->SetIsOn(true);
}

void GameplayUIManagerWaves::EnableLevelCompletePanel(float delay) {
    HideAllBtns();
    if (ChestManager* chests = ChestManager::Instance.Get()) chests->IncreaseLevel();
    StartRoutine(ShowPanelAfter(levelCompletePanel, delay, true));
}

void GameplayUIManagerWaves::EnableLevelFailedPanel(float delay) {
    HideAllBtns();
    StartRoutine(ShowPanelAfter(levelFailedPanel, delay, false));
}

// The panel reference is a by-value parameter, so the routine keeps its own copy across the wait,
// after the caller has returned.
engine::Routine GameplayUIManagerWaves::ShowPanelAfter(engine::Ref<engine::SceneObject> panel, float delay,
                                                       bool chestReward) {
    co_await engine::Wait(delay);
    if (chestReward) {
        if (PersistantUIManager* overlay = PersistantUIManager::instance.Get()) overlay->ShowChestRewardPanel();
    }
    if (panel) panel->SetActive(true);
}

void GameplayUIManagerWaves::HideAllBtns() {
    BtnsToHideBtnsStatus(false);
    if (storeBtn) storeBtn->Object().SetActive(false);
    if (changeBulletColor) changeBulletColor->SetActive(false);
}

// Passing true brings back only the objects in this list; the store button and the bullet colour
// object that HideAllBtns also hides stay off.
void GameplayUIManagerWaves::BtnsToHideBtnsStatus(bool status) {
    ShowAll(buttonsToHide, status);
}

void GameplayUIManagerWaves::WatchVideoBtnsStatus(bool status) {
    ShowAll(watchVideoBtns, status);
}

void GameplayUIManagerWaves::EnablePausePanel() {
    engine::Time::SetTimeScale(0.0f);
    if (pausePanel) pausePanel->SetActive(true);
}

void GameplayUIManagerWaves::DisablePausePanel() {
    engine::Time::SetTimeScale(1.0f);
    if (pausePanel) pausePanel->SetActive(false);
}

void GameplayUIManagerWaves::SwitchScene(const std::string& sceneName) {
    // Leaving from the pause panel would otherwise carry the time scale of 0 into the next scene.
    engine::Time::SetTimeScale(1.0f);
    if (loading) loading->SetActive(true);
    engine::Scenes::Load(sceneName, engine::LoadSceneMode::Single);
}

// Only the taps come back after the delay: LittleDelay does not activate the button's object, so
// one hidden by HideAllBtns stays hidden.
void GameplayUIManagerWaves::EnableStoreBtn() {
    Invoke(&GameplayUIManagerWaves::LittleDelay, kStoreButtonDelay);
}

void GameplayUIManagerWaves::LittleDelay() {
    if (engine::Button* button = storeBtn.Get()) button->SetInteractable(true);
}

REFLECT_COMPONENT(GameplayUIManagerWaves,
                  FIELDS(levelCompletePanel, levelFailedPanel, pausePanel, loading, fadeUi, killCountText,
                         killCountTextBoss, storeBtn, storePanel, closeBtn, changeBulletColor, watchVideoBtns,
                         buttonsToHide, gunToogleImages),
                  OPERATIONS(ManageGunUIToggleImages, EnableLevelCompletePanel, EnableLevelFailedPanel, HideAllBtns,
                             BtnsToHideBtnsStatus, WatchVideoBtnsStatus, EnablePausePanel, DisablePausePanel,
                             SwitchScene, SwitchSceneHome, EnableStoreBtn, LittleDelay));

}  // namespace game
