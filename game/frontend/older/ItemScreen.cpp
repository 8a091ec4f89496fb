/*
 * Free functions that act on a caller's item list and dialogs and keep no state of their own. The
 * lock that LockOf finds is what OpenPurchaseDialog compares with the balance and what
 * ConfirmPurchase buys. Opening a dialog switches the coin label's root canvas to overlay and
 * closing it switches back to camera rendering, so each opening needs its matching close.
 */
#include "game/frontend/older/ItemScreen.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/Coins.h"
#include "game/foundation/StoreClickHandler.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/older/ItemLockController.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game::older {

bool HasItem(const ItemList& items, int index) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. An empty
    // reference inside the range also counts as no item.
    return index >= 0 && static_cast<size_t>(index) < items.size() && items[static_cast<size_t>(index)];
}

ItemLockController* LockOf(const ItemList& items, int index) {
    if (!HasItem(items, index)) {
        engine::Log::Error("No item at index {} (the screen has {})", index, items.size());
        return nullptr;
    }
    ItemLockController* lock = items[static_cast<size_t>(index)]->GetComponent<ItemLockController>();
    if (!lock) engine::Log::Error("Item {} carries no ItemLockController", items[static_cast<size_t>(index)]->Path());
    return lock;
}

void ShowOnly(const ItemList& items, int index) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetActive(static_cast<int>(i) == index);
    // An index outside the list has hidden every item by now, and LockOf logs the error.
    if (ItemLockController* lock = LockOf(items, index)) lock->CheckItem();
}

void RefreshCoins(const engine::Ref<engine::Text>& coins) {
    if (coins) coins->text = std::to_string(coins::Balance());
}

void OpenPurchaseDialog(ItemLockController* lock, const ItemScreenDialogs& dialogs) {
    PlayFrontendClick();
    if (!lock) return;
    SetRootCanvasMode(dialogs.coins, engine::RenderMode::ScreenSpaceOverlay);
    // A balance equal to the price gets the confirmation: at a price of 500, 500 coins open it and
    // 499 open the notice.
    Show(coins::Balance() < lock->price ? dialogs.notEnoughCoinsScreen : dialogs.areYouSureScreen, true);
}

void ConfirmPurchase(ItemLockController* lock, const ItemScreenDialogs& dialogs) {
    PlayFrontendPurchase();
    // A null lock counts as not bought and ends in the notice as well.
    const bool bought = lock && lock->Purchase();
    SetRootCanvasMode(dialogs.coins, engine::RenderMode::ScreenSpaceCamera);
    Show(dialogs.areYouSureScreen, false);
    if (!bought) {
        // The notice needs the overlay again, so this has to come after the switch back to camera
        // rendering made for the closing confirmation.
        SetRootCanvasMode(dialogs.coins, engine::RenderMode::ScreenSpaceOverlay);
        Show(dialogs.notEnoughCoinsScreen, true);
    }
    RefreshCoins(dialogs.coins);
}

void CloseDialog(const ItemScreenDialogs& dialogs, const engine::Ref<engine::SceneObject>& dialog) {
    PlayFrontendClick();
    SetRootCanvasMode(dialogs.coins, engine::RenderMode::ScreenSpaceCamera);
    Show(dialog, false);
}

void AddVideoCoins(int coinsToAdd, const engine::Ref<engine::Text>& coins) {
    if (StoreClickHandler::Instance)
        StoreClickHandler::Instance->addPurchasedCoins(coinsToAdd);
    else
        coins::Add(coinsToAdd);
    RefreshCoins(coins);
}

void PlayMainCameraEffect() {
    engine::Camera* camera = engine::Camera::Main();
    // GetChild(0) is reached only when the camera has a child; otherwise the null carries through
    // and nothing plays.
    engine::Transform* first =
        camera && camera->GetTransform().ChildCount() > 0 ? camera->GetTransform().GetChild(0) : nullptr;
    engine::ParticleSystem* effect = first ? first->Object().GetComponent<engine::ParticleSystem>() : nullptr;
    if (effect) effect->Play();
}

void SetController(engine::SceneObject* model, const engine::AssetRef<engine::AnimatorController>& controller) {
    engine::Animator* animator = model ? model->GetComponentInChildren<engine::Animator>(true) : nullptr;
    const engine::AnimatorController* asset = controller.Get();
    if (animator && asset) animator->SetRuntimeAnimatorController(asset);
}

}  // namespace game::older
