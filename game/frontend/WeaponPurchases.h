#pragma once
// WeaponPurchases: the weapon panel's purchases and its select button. A coin purchase opens the confirmation popup
// with the price (the shown gun's, or the bulk price for buy-all); on agreement the coins are taken (short, the
// notice " Not Enough Coins!" and nothing else) and the gun unlocks. Buy-all unlocks every gun of the table (its own
// key as well as the settings' flags, whatever its id) and shows the current gun again. A rewarded advert unlocks the
// gun it was asked for, once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class IAPCanvasHandler;
class LocalizedText;
class WeaponSelector;

class WeaponPurchases final : public engine::Component {
    SOAK_COMPONENT(WeaponPurchases)
public:
    static inline engine::Ref<WeaponPurchases> Instance;

    /// The coin notices. When content leaves it empty, the first IAPCanvasHandler of the loaded scenes is used.
    engine::Ref<IAPCanvasHandler> iAPCanvasHandler;
    engine::Ref<WeaponSelector> weaponSelector;
    engine::Ref<engine::Button> weaponUISelectBtn;
    engine::Ref<engine::Text> weaponUISelectText;
    std::string selectedText = "Selected";
    std::string selectText = "Select";
    engine::Ref<engine::SceneObject> notEnoughCoinsPanel;
    /// The confirmation popup; carries a CoinsValueSetter for the price.
    engine::Ref<engine::SceneObject> areYouSurePopUp;
    engine::Ref<LocalizedText> selectBtnLocalizedText;
    bool purchaseAllItems = false;

    void PurchaseWeaponWithCoins();
    void PurchaseAllWeaponsWithCoins();
    void AgreedForPurchasing();
    void NotAgreedToPurchase();
    void CloseNotEnoughCoinsPanel();
    /// Asks for a rewarded advert; its reward unlocks `weaponId`.
    void WeaponWithWatchAd(int weaponId);
    void UnlockWeaponWithQuestReward(int weaponId);
    void SelectedWeapon();
    void UnSelectedWeapon();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void EnableAreYouSurePanel();
    void DisableAreYouSurePanel();
    void DisableNotEnoughCoinsPanel();
    void WeaponWithCoins();
    void AllWeaponsWithCoins();
    void SetSelectButton(bool selected);
};

}  // namespace game
