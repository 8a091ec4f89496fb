#pragma once
// LevelPurchases: the coin and advert purchases of both level lists, acting on the list that is current.
//
// A coin purchase: the confirmation popup with the price; on agreement "TotalCoins" is compared with the price;
// short, the notice " Not Enough Coins!" and nothing else; otherwise the price is subtracted (no flush), the
// purchase sound plays and the level (or every locked level) unlocks.
//
// Buy-all covers every locked level of both lists: the popup shows, and the purchase charges, the sum of the
// prices of the locked levels of both lists, then "AllLevelsUnlocked" is set and every level's own key written, so
// what is charged and what unlocks always match.
//
// A rewarded advert unlocks the level in the list that asked for it, even when the reward arrives after the
// player has switched lists.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frontend/GameModes.h"

namespace game {

class IAPCanvasHandler;
class LevelSelection;

class LevelPurchases final : public engine::Component {
    SOAK_COMPONENT(LevelPurchases)
public:
    /// The purchases of the Home scene; set when enabled.
    static inline engine::Ref<LevelPurchases> Instance;

    /// The coin notices. When content leaves it empty, the first IAPCanvasHandler of the loaded scenes is used.
    engine::Ref<IAPCanvasHandler> iapCanvasHandler;
    engine::Ref<LevelSelection> casualLevelSelection;
    engine::Ref<LevelSelection> storyLevelSelection;
    /// The list the purchases act on.
    engine::Ref<LevelSelection> currentLevelSelection;
    engine::Ref<engine::SceneObject> notEnoughCoinsPanel;
    /// The confirmation popup; carries a CoinsValueSetter for the price.
    engine::Ref<engine::SceneObject> areYouSurePopUp;
    /// The open popup is for all locked levels.
    bool purchaseAllItems = false;

    /// CasualMode or StoryMode; other modes throw std::out_of_range naming "mode".
    void SetLevelSelection(GameModes mode);
    void PurchaseLevelWithCoins();
    void PurchaseAllLevelsWithCoins();
    void AgreedForPurchasing();
    void NotAgreedToPurchase();
    void CloseNotEnoughCoinsPanel();
    /// Asks for a rewarded advert; the reward unlocks `levelId` in the list current now.
    void LevelWithWatchAd(int levelId);
    void SelectedLevel() {}
    void UnSelectedLevel() {}

    /// Price of every locked level of both lists (0 once "AllLevelsUnlocked" is set).
    int AllLockedLevelsPrice() const;

protected:
    void OnEnable() override;

private:
    void EnableAreYouSurePanel();
    void DisableAreYouSurePanel();
    void DisableNotEnoughCoinsPanel();
    void LevelWithCoins();
    void AllLevelsWithCoins();
    void SetPopupCanvasOverlay(engine::SceneObject& popup, bool overlay);
    IAPCanvasHandler* Notices();
    /// Takes `price` coins and plays the purchase sound; short of coins, shows the notice and takes nothing.
    bool SpendCoins(int price);
};

}  // namespace game
