/*
 * Turns the character panel's purchase buttons into unlocks. A purchase request records in
 * `purchaseAllItems` what is being bought and shows the price; agreement reads that flag back,
 * takes the coins and asks `PlayersSelection` to unlock and redraw. Advert and quest rewards reach
 * the same unlocks without spending coins.
 */
#include "game/frontend/PlayerPurchases.h"

#include "engine/content/Reflect.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LocalizedText.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/PlayersSelection.h"
#include "game/frontend/ShopCoins.h"

namespace game {

void PlayerPurchases::OnStart() {
    if (playerUISelectText) selectBtnLocalizedText = playerUISelectText->Object().GetComponent<LocalizedText>();
}

void PlayerPurchases::OnEnable() {
    // The panel enabled last is the one reachable through `Instance`.
    Instance = SelfRef<PlayerPurchases>();
    // Redraws the shown character, so its lock state is current when the panel returns. Character
    // ids start at 1, which is why the test is for a positive id.
    if (playerSelection && playerSelection->currentPlayer.id > 0)
        playerSelection->SelectPlayer(playerSelection->currentPlayer.id);
}

void PlayerPurchases::PurchasePlayerWithCoins() {
    // Set before agreement can arrive, since `AgreedForPurchasing` has nothing else to tell the
    // two purchases apart.
    purchaseAllItems = false;
    EnableAreYouSurePanel(false);
}

void PlayerPurchases::PurchaseAllPlayersWithCoins() {
    purchaseAllItems = true;
    EnableAreYouSurePanel(true);
}

void PlayerPurchases::EnableAreYouSurePanel(bool all) {
    if (!playerSelection) return;
    // This amount is for display; the charge is worked out again when the player agrees.
    shop::ShowPrice(areYouSurePopUp,
                    all ? playerSelection->GetAllPlayerCoinsValue() : playerSelection->currentPlayer.coinValue);
}

void PlayerPurchases::AgreedForPurchasing() {
    if (purchaseAllItems)
        AllPlayersWithCoins();
    else
        PlayerWithCoins();
}

void PlayerPurchases::NotAgreedToPurchase() {
    DisableAreYouSurePanel();
}
void PlayerPurchases::DisableAreYouSurePanel() {
    shop::Hide(areYouSurePopUp);
}
void PlayerPurchases::CloseNotEnoughCoinsPanel() {
    DisableNotEnoughCoinsPanel();
}
void PlayerPurchases::DisableNotEnoughCoinsPanel() {
    shop::Hide(notEnoughCoinsPanel);
}

void PlayerPurchases::PlayerWithCoins() {
    PlayersSelection* selection = playerSelection.Get();
    if (!selection || selection->currentPlayer.id <= 0) return;
    // Nothing is unlocked unless the coins were taken, so this must stay ahead of the unlock.
    if (!shop::Spend(selection->currentPlayer.coinValue, shop::Notices(*this, iAPCanvasHandler))) return;
    shop::PlayPurchaseSound();
    selection->UnlockPlayer();
}

void PlayerPurchases::AllPlayersWithCoins() {
    PlayersSelection* selection = playerSelection.Get();
    if (!selection) return;
    // The bulk price counts records still marked locked, so it has to be read before the unlocking
    // below.
    if (!shop::Spend(selection->GetAllPlayerCoinsValue(), shop::Notices(*this, iAPCanvasHandler))) return;
    shop::PlayPurchaseSound();
    GameSettings::UnlockAllPlayers();
    // In these keys 1 means unlocked and 0 locked, the reverse of what the key's name suggests.
    for (const PlayersSelection::Player& record : selection->player)
        engine::Prefs::SetInt(keys::PlayerLocked(record.id), 1);
    // For a shown character that is now unlocked, `SelectPlayer` re-reads the lock flags of the
    // whole table, so `AllUnlockedChecker` must come after it.
    if (selection->currentPlayer.id > 0) selection->SelectPlayer(selection->currentPlayer.id);
    selection->AllUnlockedChecker();
}

void PlayerPurchases::PlayerWithWatchAd(int playerId) {
    if (!AdmobManager::Instance) return;
    // The advert may finish after the panel has gone, so the callback holds its own reference and
    // the id asked for, not whichever character is shown by then.
    engine::Ref<PlayersSelection> asking = playerSelection;
    AdmobManager::Instance->ShowAdmobRewarded_Ad([asking, playerId] {
        // With the panel gone, the unlock is written straight to storage and shows the next time
        // the locks are read.
        if (PlayersSelection* selection = asking.Get())
            selection->UnlockPlayer(playerId);
        else
            engine::Prefs::SetInt(keys::PlayerLocked(playerId), 1);
    });
}

void PlayerPurchases::PlayerWithQuestReward(int playerId) {
    if (playerSelection) playerSelection->UnlockPlayerWithId(playerId);
}

void PlayerPurchases::SetSelectButton(bool selected) {
    // The button cannot be pressed for a character that is already selected.
    if (playerUISelectBtn) playerUISelectBtn->SetInteractable(!selected);
    // The localization key changes along with the visible text, so the two name the same state.
    if (selectBtnLocalizedText) selectBtnLocalizedText->key = selected ? "selected" : "select";
    if (playerUISelectText) playerUISelectText->text = selected ? selectedText : selectText;
}

void PlayerPurchases::SelectedPlayer() {
    SetSelectButton(true);
}
void PlayerPurchases::UnSelectedPlayer() {
    SetSelectButton(false);
}

REFLECT_COMPONENT(PlayerPurchases,
                  FIELDS(playerSelection, iAPCanvasHandler, playerUISelectBtn, playerUISelectText, selectedText,
                         selectText, notEnoughCoinsPanel, areYouSurePopUp, selectBtnLocalizedText, purchaseAllItems),
                  OPERATIONS(PurchasePlayerWithCoins, PurchaseAllPlayersWithCoins, AgreedForPurchasing,
                             NotAgreedToPurchase, CloseNotEnoughCoinsPanel, PlayerWithWatchAd, PlayerWithQuestReward,
                             SelectedPlayer, UnSelectedPlayer));

}  // namespace game
