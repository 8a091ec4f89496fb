/*
 * Turns the shop's buttons into coin purchases on whichever add-on list is open. A purchase takes
 * two steps: a buy button records in purchaseAllItems whether one item or the whole list is wanted
 * and opens the popup, then agreement spends the coins and unlocks. The lists do the pricing and
 * unlocking, while the shop helpers handle coins, notices and sound.
 */
#include "game/frontend/AddonPurchases.h"

#include <stdexcept>

#include "engine/content/Reflect.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/EyesSelection.h"
#include "game/frontend/GlassesSelection.h"
#include "game/frontend/HairSelection.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/ShopCoins.h"

namespace game {

AddonSelection* AddonPurchases::OpenList() const {
    switch (addonType) {
        case AddonType::None: return nullptr;
        case AddonType::Glasses: return glassesSelection.Get();
        case AddonType::Hair: return hairSelection.Get();
        case AddonType::Eyes: return eyesSelection.Get();
    }
    // Reached only when addonType holds a number outside the four enumerators; None has already
    // returned a null list.
    throw std::out_of_range("addonType");
}

void AddonPurchases::SelectButtonClick() {
    if (AddonSelection* list = OpenList()) list->SaveSelection();
}

void AddonPurchases::PurchaseAddonWithCoins() {
    purchaseAllItems = false;
    EnableAreYouSurePanel(false);
}

void AddonPurchases::PurchaseAllAddonItemsWithCoins() {
    purchaseAllItems = true;
    EnableAreYouSurePanel(true);
}

void AddonPurchases::EnableAreYouSurePanel(bool all) {
    AddonSelection* list = OpenList();
    // Without a list there is no price to write, so the popup opens as it is; agreeing to it then
    // ends at the list check in PurchaseWithCoins.
    if (!list) {
        if (areYouSurePopUp) areYouSurePopUp->SetActive(true);
        return;
    }
    shop::ShowPrice(areYouSurePopUp, all ? list->GetAllCoinsValue() : list->GetCoinsValue());
}

void AddonPurchases::AgreedForPurchasing() {
    PurchaseWithCoins();
}

void AddonPurchases::GrantAll() const {
    switch (addonType) {
        case AddonType::Glasses: GameSettings::UnlockAllGlasses(); break;
        case AddonType::Hair: GameSettings::UnlockAllHair(); break;
        case AddonType::Eyes: GameSettings::UnlockAllEyes(); break;
        case AddonType::None: break;
    }
}

// The price is worked out again from the list open now, not taken from the popup, so the tab and
// purchaseAllItems must still be those the player was shown. Spending comes first because a failed
// Spend must leave every lock untouched.
void AddonPurchases::PurchaseWithCoins() {
    AddonSelection* list = OpenList();
    if (!list) return;
    const int price = purchaseAllItems ? list->GetAllCoinsValue() : list->GetCoinsValue();
    if (!shop::Spend(price, shop::Notices(*this, iAPCanvasHandler))) return;
    shop::PlayPurchaseSound();
    // A bulk purchase opens each item's own lock and also calls the GameSettings unlock for that
    // kind; a single purchase opens only the shown item.
    if (purchaseAllItems) {
        list->UnlockAllItems();
        GrantAll();
    } else {
        list->UnlockItem();
    }
}

void AddonPurchases::NotAgreedToPurchase() {
    shop::Hide(areYouSurePopUp);
}

void AddonPurchases::CloseNotEnoughCoinsPanel() {
    shop::Hide(notEnoughCoinsPanel);
}

REFLECT_COMPONENT(AddonPurchases,
                  FIELDS(addonType, iAPCanvasHandler, glassesSelection, hairSelection, eyesSelection,
                         notEnoughCoinsPanel, areYouSurePopUp, purchaseAllItems),
                  OPERATIONS(SetAddonType, SelectButtonClick, PurchaseAddonWithCoins, PurchaseAllAddonItemsWithCoins,
                             AgreedForPurchasing, NotAgreedToPurchase, CloseNotEnoughCoinsPanel, SelectedAddon,
                             UnSelectedAddon));

}  // namespace game
