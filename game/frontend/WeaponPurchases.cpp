/*
 * Runs weapon purchases from request to unlock. A coin request records in purchaseAllItems whether
 * it is for one gun or all, and the popup opens; AgreedForPurchasing later reads that flag to pick
 * the path. Both paths spend first and then unlock through the WeaponSelector, which owns the gun
 * table. Adverts and quest rewards go to the selector without touching coins.
 */
#include "game/frontend/WeaponPurchases.h"

#include "engine/content/Reflect.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LocalizedText.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/ShopCoins.h"
#include "game/frontend/WeaponSelector.h"

namespace game {

void WeaponPurchases::OnStart() {
    // Looked up on the select text's own object; the result replaces any reference set in content.
    if (weaponUISelectText) selectBtnLocalizedText = weaponUISelectText->Object().GetComponent<LocalizedText>();
}

void WeaponPurchases::OnEnable() {
    Instance = SelfRef<WeaponPurchases>();
}

void WeaponPurchases::PurchaseWeaponWithCoins() {
    // Set before the popup opens, because the price shown depends on it.
    purchaseAllItems = false;
    EnableAreYouSurePanel();
}

void WeaponPurchases::PurchaseAllWeaponsWithCoins() {
    purchaseAllItems = true;
    EnableAreYouSurePanel();
}

void WeaponPurchases::EnableAreYouSurePanel() {
    if (!weaponSelector) return;
    shop::ShowPrice(areYouSurePopUp, purchaseAllItems ? weaponSelector->GetAllWeaponCoinsValue()
                                                      : weaponSelector->currentWeapon.coinValue);
}

// The price is worked out again from the selector on agreement, not read back from the popup.
void WeaponPurchases::AgreedForPurchasing() {
    if (purchaseAllItems)
        AllWeaponsWithCoins();
    else
        WeaponWithCoins();
}

void WeaponPurchases::NotAgreedToPurchase() {
    DisableAreYouSurePanel();
}
void WeaponPurchases::DisableAreYouSurePanel() {
    shop::Hide(areYouSurePopUp);
}
void WeaponPurchases::CloseNotEnoughCoinsPanel() {
    DisableNotEnoughCoinsPanel();
}
void WeaponPurchases::DisableNotEnoughCoinsPanel() {
    shop::Hide(notEnoughCoinsPanel);
}

void WeaponPurchases::WeaponWithCoins() {
    WeaponSelector* selector = weaponSelector.Get();
    // Gun ids start at 1, so an id of 0 or less means no gun is shown and nothing can be bought.
    if (!selector || selector->currentWeapon.id <= 0) return;
    if (!shop::Spend(selector->currentWeapon.coinValue, shop::Notices(*this, iAPCanvasHandler))) return;
    shop::PlayPurchaseSound();
    selector->UnlockWeapon();
}

void WeaponPurchases::AllWeaponsWithCoins() {
    WeaponSelector* selector = weaponSelector.Get();
    if (!selector) return;
    // The price has to be taken before the unlocking below, since it adds up the guns still marked
    // locked in the table.
    if (!shop::Spend(selector->GetAllWeaponCoinsValue(), shop::Notices(*this, iAPCanvasHandler))) return;
    shop::PlayPurchaseSound();
    GameSettings::UnlockAllWeapons();
    // The settings write a fixed range of ids; every gun of the table gets its own key whatever its id.
    selector->UnlockAllWeapon();
    // One flush covers the keys written by the settings and by the selector, which does not save
    // in UnlockAllWeapon.
    engine::Prefs::Save();
    selector->RefreshSelectedWeapon();
    // Copies the new keys into the table's isLocked flags, which AllUnlockedChecker may go by
    // next.
    selector->UpdateWeaponStatus();
    selector->AllUnlockedChecker();
}

void WeaponPurchases::WeaponWithWatchAd(int weaponId) {
    if (!AdmobManager::Instance) return;
    // The callback captures this Ref and not the component, so the reward still counts if this
    // component is gone when the advert ends.
    engine::Ref<WeaponSelector> asking = weaponSelector;
    AdmobManager::Instance->ShowAdmobRewarded_Ad([asking, weaponId] {
        if (WeaponSelector* selector = asking.Get()) {
            selector->UnlockWeapon(weaponId);
        } else {
            // With no selector left, the same two keys are written as in its WriteUnlocked: for
            // gun 3, WeaponLocked(3) and the zero-based Weapon(2) both become 1.
            engine::Prefs::SetInt(keys::WeaponLocked(weaponId), 1);
            engine::Prefs::SetInt(keys::Weapon(weaponId - 1), 1);
        }
    });
}

// Goes through UnlockWeaponById, which selects the gun at once, without the short wait and
// purchase sound of UnlockWeapon.
void WeaponPurchases::UnlockWeaponWithQuestReward(int weaponId) {
    if (weaponSelector) weaponSelector->UnlockWeaponById(weaponId);
}

// Changes the localization key and the visible text together so that they agree. The button can be
// pressed just while the shown gun is not the selected one.
void WeaponPurchases::SetSelectButton(bool selected) {
    if (weaponUISelectBtn) weaponUISelectBtn->SetInteractable(!selected);
    if (selectBtnLocalizedText) selectBtnLocalizedText->key = selected ? "selected" : "select";
    if (weaponUISelectText) weaponUISelectText->text = selected ? selectedText : selectText;
}

void WeaponPurchases::SelectedWeapon() {
    SetSelectButton(true);
}
void WeaponPurchases::UnSelectedWeapon() {
    SetSelectButton(false);
}

REFLECT_COMPONENT(WeaponPurchases,
                  FIELDS(iAPCanvasHandler, weaponSelector, weaponUISelectBtn, weaponUISelectText, selectedText,
                         selectText, notEnoughCoinsPanel, areYouSurePopUp, selectBtnLocalizedText, purchaseAllItems),
                  OPERATIONS(PurchaseWeaponWithCoins, PurchaseAllWeaponsWithCoins, AgreedForPurchasing,
                             NotAgreedToPurchase, CloseNotEnoughCoinsPanel, WeaponWithWatchAd,
                             UnlockWeaponWithQuestReward, SelectedWeapon, UnSelectedWeapon));

}  // namespace game
