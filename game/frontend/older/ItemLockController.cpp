/*
 * Decides from the stored keys whether an item is open and moves its two looks to match. CheckItem
 * reads the store and picks a look, while Purchase pays first and then goes through UnlockItem,
 * which writes and saves the key before showing the unlocked look. The isLocked field only follows
 * the look shown last and takes no part in the decision.
 */
#include "game/frontend/older/ItemLockController.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/foundation/Coins.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game {

std::string ItemLockController::UnlockKey() const {
    return keys::WithId(prefix, id);
}

bool ItemLockController::IsUnlockedInStore() const {
    const bool ownKey = engine::Prefs::GetInt(UnlockKey(), 0) == 1;
    switch (itemType) {
        // With its own key at 0 and the all-weapons key at 1 a weapon is open, while a player item
        // in the same state stays locked.
        case ItemType::WEAPON: return ownKey || keys::Get(keys::UnlockedAllWeapons) == 1;
        case ItemType::PLAYER: return ownKey;
    }
    return false;
}

void ItemLockController::OnStart() {
    // Items other than 0 leave without a refresh, so their look waits for a CheckItem call.
    if (id != 0) return;
    engine::Prefs::SetInt(UnlockKey(), 1);
    engine::Prefs::Save();
    CheckItem();
}

void ItemLockController::CheckItem() {
    if (itemType != ItemType::WEAPON && itemType != ItemType::PLAYER) return;
    if (IsUnlockedInStore())
        ItemUnlocked();
    else
        ItemLocked();
}

void ItemLockController::ItemUnlocked() {
    isLocked = false;
    if (ItemPriceText) ItemPriceText->Object().SetActive(false);
    Show(purchaseButton, false);
    older::Place(ItemLockedUI, older::kOffScreen);
    older::Place(ItemUnlockedUI, older::kOnScreen);
}

void ItemLockController::ItemLocked() {
    isLocked = true;
    if (ItemPriceText) {
        ItemPriceText->text = std::to_string(price);
        ItemPriceText->Object().SetActive(true);
    }
    Show(purchaseButton, true);
    older::Place(ItemUnlockedUI, older::kOffScreen);
    older::Place(ItemLockedUI, older::kOnScreen);
}

bool ItemLockController::Purchase() {
    // The payment gates the unlock: nothing is written or shown until Spend has succeeded.
    if (!coins::Spend(price)) {
        engine::Log::Warning("ItemLockController: {} costs {} coins, the balance is {}", UnlockKey(), price,
                             coins::Balance());
        return false;
    }
    UnlockItem();
    return true;
}

void ItemLockController::UnlockItem() {
    engine::Log::Info("{}", UnlockKey());
    engine::Prefs::SetInt(UnlockKey(), 1);
    engine::Prefs::Save();
    ItemUnlocked();
}

REFLECT_COMPONENT(ItemLockController,
                  FIELDS(itemType, price, isLocked, prefix, id, ItemPriceText, purchaseButton, ItemUnlockedUI,
                         ItemLockedUI),
                  RULES(AtLeast(price, 0), AtLeast(id, 0)), OPERATIONS(CheckItem, Purchase, UnlockItem));

}  // namespace game
