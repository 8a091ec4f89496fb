/*
 * Keeps the store panel's key label in step with the key wallet and hands its buttons to the shop
 * canvas. Enabling subscribes to both key events and disabling unsubscribes, while WatchAd and
 * Back click and then call the canvas handler found at start.
 */
#include "game/frontend/IAPStore.h"

#include "engine/content/Reflect.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/KeyManager.h"

namespace game {

namespace {

void Click() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
}

}  // namespace

void IAPStore::OnWake() {
    if (!IapStoreInstance) IapStoreInstance = SelfRef<IAPStore>();
}

void IAPStore::OnStart() {
    // The search begins at the parent, so a handler on this object itself is not picked. If none
    // is found, the buttons still click but open or close nothing.
    if (engine::SceneObject* parent = Object().Parent())
        if (auto* handler = parent->GetComponentInParent<IAPCanvasHandler>()) iapCanvasHandler = handler;
}

void IAPStore::OnEnable() {
    KeyManager::OnKeysIncreased.Add(this, &IAPStore::UpdateKeysText);
    KeyManager::OnKeysDecreased.Add(this, &IAPStore::UpdateKeysText);
    // Changes made while the panel was disabled did not reach it, so the stored count is read once
    // here.
    UpdateKeysText(keys::Get(keys::Keys));
}

void IAPStore::OnDisable() {
    KeyManager::OnKeysIncreased.Remove(this, &IAPStore::UpdateKeysText);
    KeyManager::OnKeysDecreased.Remove(this, &IAPStore::UpdateKeysText);
}

void IAPStore::UpdateKeysText(int amount) {
    if (keysText) keysText->text = std::to_string(amount);
}

void IAPStore::WatchAd() {
    Click();
    if (iapCanvasHandler) iapCanvasHandler->EnableWatchVideoDialogue();
}

void IAPStore::Back() {
    Click();
    if (iapCanvasHandler) iapCanvasHandler->DisableAll();
}

REFLECT_COMPONENT(IAPStore, FIELDS(keysText), OPERATIONS(WatchAd, Back));

}  // namespace game
