#pragma once
// The part the older character and weapon screens share: one item shown at a time, each item object carrying an
// ItemLockController, and a coin purchase behind a confirmation dialog. The dialogs are drawn with the coin label's
// root canvas as an overlay and it goes back to camera rendering when they close.

#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {
class ItemLockController;
}

namespace game::older {

using ItemList = std::vector<engine::Ref<engine::SceneObject>>;

/// The dialogs and label of one screen.
struct ItemScreenDialogs {
    const engine::Ref<engine::Text>& coins;
    const engine::Ref<engine::SceneObject>& areYouSureScreen;
    const engine::Ref<engine::SceneObject>& notEnoughCoinsScreen;
};

/// Whether `index` names an item of the list.
bool HasItem(const ItemList& items, int index);
/// The lock controller of item `index`; null (logged) when the list has no such item or it carries none.
ItemLockController* LockOf(const ItemList& items, int index);
/// Shows item `index` alone and refreshes its look; the caller has checked the index.
void ShowOnly(const ItemList& items, int index);

/// Coin label = "TotalCoins".
void RefreshCoins(const engine::Ref<engine::Text>& coins);
/// The buy button: the confirmation when the balance covers the item's price, else the not-enough notice.
void OpenPurchaseDialog(ItemLockController* lock, const ItemScreenDialogs& dialogs);
/// "Yes" on the confirmation: purchase sound and purchase; a balance spent meanwhile gets the notice instead.
void ConfirmPurchase(ItemLockController* lock, const ItemScreenDialogs& dialogs);
/// Closes a dialog and puts the canvas back to camera rendering.
void CloseDialog(const ItemScreenDialogs& dialogs, const engine::Ref<engine::SceneObject>& dialog);
/// A watched video's coins, through the scene's store handler when it has one.
void AddVideoCoins(int coinsToAdd, const engine::Ref<engine::Text>& coins);

/// Plays the particle effect on the main camera's first child, when there is one.
void PlayMainCameraEffect();
/// Gives `controller` to the animator on `model` (or the first below it), when both exist.
void SetController(engine::SceneObject* model, const engine::AssetRef<engine::AnimatorController>& controller);

}  // namespace game::older
