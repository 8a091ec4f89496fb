#pragma once
// The coin side of the character and weapon shops: a purchase takes the price from "TotalCoins" (no flush) or, when
// the balance does not cover it, shows the notice " Not Enough Coins!" and changes nothing.

#include "engine/core/Ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class IAPCanvasHandler;

namespace shop {

/// The notices of `owner`'s scene: `handler` when set (it is filled in), else the first IAPCanvasHandler loaded.
IAPCanvasHandler* Notices(engine::Component& owner, engine::Ref<IAPCanvasHandler>& handler);
/// Takes `price` coins; short of coins, shows the notice on `notices` (when there is one) and returns false.
bool Spend(int price, IAPCanvasHandler* notices);
/// Shows `popup` with `price` on its CoinsValueSetter.
void ShowPrice(const engine::Ref<engine::SceneObject>& popup, int price);
void Hide(const engine::Ref<engine::SceneObject>& panel);
void PlayPurchaseSound();

}  // namespace shop
}  // namespace game
