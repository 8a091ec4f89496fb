#pragma once
// AddonPurchases: the coin purchases and the select button of the three add-on lists, acting on the list of the open
// tab (`addonType`; with no add-on tab open every operation does nothing). A coin purchase opens the confirmation
// popup with the price (the shown item's, or the list's bulk price); on agreement the coins are taken (short, the
// notice " Not Enough Coins!" and nothing else) and the item, or every item of the list, unlocks.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/AddonType.h"

namespace game {

class AddonSelection;
class EyesSelection;
class GlassesSelection;
class HairSelection;
class IAPCanvasHandler;

class AddonPurchases final : public engine::Component {
    SOAK_COMPONENT(AddonPurchases)
public:
    AddonType addonType = AddonType::None;
    /// The coin notices. When content leaves it empty, the first IAPCanvasHandler of the loaded scenes is used.
    engine::Ref<IAPCanvasHandler> iAPCanvasHandler;
    engine::Ref<GlassesSelection> glassesSelection;
    engine::Ref<HairSelection> hairSelection;
    engine::Ref<EyesSelection> eyesSelection;
    engine::Ref<engine::SceneObject> notEnoughCoinsPanel;
    engine::Ref<engine::SceneObject> areYouSurePopUp;
    bool purchaseAllItems = false;

    void SetAddonType(AddonType type) { addonType = type; }
    void SelectButtonClick();
    void PurchaseAddonWithCoins();
    void PurchaseAllAddonItemsWithCoins();
    void AgreedForPurchasing();
    void NotAgreedToPurchase();
    void CloseNotEnoughCoinsPanel();
    void SelectedAddon() {}
    void UnSelectedAddon() {}

private:
    /// The list of the open tab; none for AddonType::None.
    AddonSelection* OpenList() const;
    void EnableAreYouSurePanel(bool all);
    void PurchaseWithCoins();
    void GrantAll() const;
};

}  // namespace game
