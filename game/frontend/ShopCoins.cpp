/*
 * Shared steps for shop screens: find the notice handler, try to pay, and show or hide price
 * popups. The functions keep no state; the handler found is stored in the caller's own reference.
 */
#include "game/frontend/ShopCoins.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/Coins.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/CoinsValueSetter.h"
#include "game/frontend/IAPCanvasHandler.h"

namespace game::shop {

IAPCanvasHandler* Notices(engine::Component& owner, engine::Ref<IAPCanvasHandler>& handler) {
    // The search is repeated on later calls only while the reference is empty.
    if (!handler) handler = owner.GetEngine().FindObjectOfType<IAPCanvasHandler>(true);
    return handler.Get();
}

bool Spend(int price, IAPCanvasHandler* notices) {
    // True means the price is already taken. With null `notices` a refusal is silent.
    if (coins::Spend(price)) return true;
    if (notices) notices->NotEnoughCoins();
    return false;
}

void ShowPrice(const engine::Ref<engine::SceneObject>& popup, int price) {
    if (!popup) return;
    popup->SetActive(true);
    // A popup without a setter is still shown, with its price untouched.
    if (CoinsValueSetter* setter = popup->GetComponentInChildren<CoinsValueSetter>(true)) setter->SetCoinsValue(price);
}

void Hide(const engine::Ref<engine::SceneObject>& panel) {
    if (panel) panel->SetActive(false);
}

void PlayPurchaseSound() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayStoreItemPurchaseSound();
}

}  // namespace game::shop
