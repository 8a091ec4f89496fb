#pragma once
// PlayerPurchases: the character panel's purchases and its select button. A coin purchase opens the confirmation
// popup with the price (the shown character's, or the bulk price for buy-all); on agreement the coins are taken
// (short, the notice " Not Enough Coins!" and nothing else) and the character unlocks, or every character of the
// table for buy-all. A rewarded advert unlocks the character it was asked for, once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class IAPCanvasHandler;
class LocalizedText;
class PlayersSelection;

class PlayerPurchases final : public engine::Component {
    SOAK_COMPONENT(PlayerPurchases)
public:
    static inline engine::Ref<PlayerPurchases> Instance;

    engine::Ref<PlayersSelection> playerSelection;
    /// The coin notices. When content leaves it empty, the first IAPCanvasHandler of the loaded scenes is used.
    engine::Ref<IAPCanvasHandler> iAPCanvasHandler;
    engine::Ref<engine::Button> playerUISelectBtn;
    engine::Ref<engine::Text> playerUISelectText;
    std::string selectedText = "Selected";
    std::string selectText = "Select";
    engine::Ref<engine::SceneObject> notEnoughCoinsPanel;
    /// The confirmation popup; carries a CoinsValueSetter for the price.
    engine::Ref<engine::SceneObject> areYouSurePopUp;
    /// Found on the select label at start.
    engine::Ref<LocalizedText> selectBtnLocalizedText;
    /// The open popup is for every locked character.
    bool purchaseAllItems = false;

    void PurchasePlayerWithCoins();
    void PurchaseAllPlayersWithCoins();
    void AgreedForPurchasing();
    void NotAgreedToPurchase();
    void CloseNotEnoughCoinsPanel();
    /// Asks for a rewarded advert; its reward unlocks `playerId`.
    void PlayerWithWatchAd(int playerId);
    void PlayerWithQuestReward(int playerId);
    void SelectedPlayer();
    void UnSelectedPlayer();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void EnableAreYouSurePanel(bool all);
    void DisableAreYouSurePanel();
    void DisableNotEnoughCoinsPanel();
    void PlayerWithCoins();
    void AllPlayersWithCoins();
    void SetSelectButton(bool selected);
};

}  // namespace game
