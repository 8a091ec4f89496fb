#pragma once
// ItemLockController: sits on each item of the older character and weapon screens. It knows the item's price and
// unlock key (`prefix` + `id` in decimal, 1 = unlocked) and switches between the item's two looks: the unlocked look
// at (0, 0) with the price and buy button hidden, or the locked look at (0, 0) with the price shown; the other look
// is parked off screen at (-1500, 0).
//
// Start: item 0 of each screen is free: its key is written 1, the store is saved, and its look is refreshed.
// A weapon also counts as unlocked while "UnlockedAllWeapons" reads 1, whatever its own key holds.
// Purchase takes the price from "TotalCoins" and unlocks only when the balance covers it; a balance short of the
// price changes nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/older/ItemType.h"

namespace game {

class ItemLockController final : public engine::Component {
    SOAK_COMPONENT(ItemLockController)
public:
    ItemType itemType = ItemType::PLAYER;
    /// Price in coins. [>= 0]
    int price = 0;
    /// Refreshed by CheckItem.
    bool isLocked = true;
    /// The unlock key's prefix ("PlayerUnlocked_", "WeaponUnlocked_"...).
    std::string prefix;
    /// The item's 0-based index on its screen. [>= 0]
    int id = 0;
    engine::Ref<engine::Text> ItemPriceText;
    engine::Ref<engine::SceneObject> purchaseButton;
    engine::Ref<engine::RectTransform> ItemUnlockedUI;
    engine::Ref<engine::RectTransform> ItemLockedUI;

    /// Reads the unlock rule and shows the matching look.
    void CheckItem();
    /// Takes the price and unlocks; false, changing nothing, when "TotalCoins" is short of the price.
    bool Purchase();
    /// Writes the unlock key 1, saves the store and shows the unlocked look.
    void UnlockItem();
    /// The item's unlock key.
    std::string UnlockKey() const;
    /// Whether the unlock rule holds for this item now (the store, not `isLocked`).
    bool IsUnlockedInStore() const;

protected:
    void OnStart() override;

private:
    void ItemUnlocked();
    void ItemLocked();
};

}  // namespace game
