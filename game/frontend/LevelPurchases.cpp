/*
 * Carries a level purchase from the request, through the confirmation popup, to the coin charge
 * and the unlock. The request records in purchaseAllItems whether one level or all are wanted; the
 * popup's price and AgreedForPurchasing both read that flag. SetLevelSelection has to have chosen
 * a current list, since without one nothing is charged or unlocked. Adverts take a separate path
 * that skips the popup and unlocks from a callback.
 */
#include "game/frontend/LevelPurchases.h"

#include <stdexcept>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/frontend/CoinsValueSetter.h"
#include "game/frontend/IAPCanvasHandler.h"
#include "game/frontend/LevelSelection.h"

namespace game {

namespace {

void PlayPurchaseSound() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayStoreItemPurchaseSound();
}

}  // namespace

void LevelPurchases::OnEnable() {
    // Each enabling overwrites the reference, so it names the instance enabled last.
    Instance = SelfRef<LevelPurchases>();
}

IAPCanvasHandler* LevelPurchases::Notices() {
    // Searched for on first need and then kept; while none is found, each call searches again.
    // Passing true includes inactive objects, as the shop canvas may be hidden.
    if (!iapCanvasHandler) iapCanvasHandler = GetEngine().FindObjectOfType<IAPCanvasHandler>(true);
    return iapCanvasHandler.Get();
}

void LevelPurchases::SetLevelSelection(GameModes mode) {
    switch (mode) {
        case GameModes::CasualMode: currentLevelSelection = casualLevelSelection; break;
        case GameModes::StoryMode: currentLevelSelection = storyLevelSelection; break;
        default: throw std::out_of_range("mode");
    }
}

void LevelPurchases::PurchaseLevelWithCoins() {
    // The flag must be set before the popup opens, because the popup chooses its price by it.
    purchaseAllItems = false;
    EnableAreYouSurePanel();
}

void LevelPurchases::PurchaseAllLevelsWithCoins() {
    purchaseAllItems = true;
    EnableAreYouSurePanel();
}

void LevelPurchases::SetPopupCanvasOverlay(engine::SceneObject& popup, bool overlay) {
    engine::Canvas* canvas = popup.GetComponentInParent<engine::Canvas>();
    // The mode is changed on the root canvas, not the nearest one, so everything under that root
    // switches together with the popup.
    if (canvas) canvas = canvas->RootCanvas();
    if (canvas)
        canvas->renderMode = overlay ? engine::RenderMode::ScreenSpaceOverlay : engine::RenderMode::ScreenSpaceCamera;
}

void LevelPurchases::EnableAreYouSurePanel() {
    if (!areYouSurePopUp) return;
    areYouSurePopUp->SetActive(true);
    SetPopupCanvasOverlay(*areYouSurePopUp, true);
    CoinsValueSetter* price = areYouSurePopUp->GetComponentInChildren<CoinsValueSetter>(true);
    if (!price) return;
    // These are the same sources the purchase charges from, so the price shown matches the price
    // taken as long as the selection does not change in between.
    if (purchaseAllItems)
        price->SetCoinsValue(AllLockedLevelsPrice());
    else if (currentLevelSelection)
        price->SetCoinsValue(currentLevelSelection->currentlevel.coinValue);
}

void LevelPurchases::DisableAreYouSurePanel() {
    if (!areYouSurePopUp) return;
    areYouSurePopUp->SetActive(false);
    SetPopupCanvasOverlay(*areYouSurePopUp, false);
}

void LevelPurchases::NotAgreedToPurchase() {
    DisableAreYouSurePanel();
}

void LevelPurchases::DisableNotEnoughCoinsPanel() {
    if (!notEnoughCoinsPanel) return;
    notEnoughCoinsPanel->SetActive(false);
    SetPopupCanvasOverlay(*notEnoughCoinsPanel, false);
}

void LevelPurchases::CloseNotEnoughCoinsPanel() {
    DisableNotEnoughCoinsPanel();
}

void LevelPurchases::AgreedForPurchasing() {
    if (purchaseAllItems)
        AllLevelsWithCoins();
    else
        LevelWithCoins();
}

bool LevelPurchases::SpendCoins(int price) {
    // The purchase sound comes after the spend has succeeded, so a refusal gives only the notice.
    // Callers must stop on false, since nothing was paid.
    if (!coins::Spend(price)) {
        if (IAPCanvasHandler* notices = Notices()) notices->NotEnoughCoins();
        return false;
    }
    PlayPurchaseSound();
    return true;
}

void LevelPurchases::LevelWithCoins() {
    LevelSelection* list = currentLevelSelection.Get();
    // Checked before the charge, so coins are not taken when there is no list to unlock in.
    if (!list) return;
    if (!SpendCoins(list->currentlevel.coinValue)) return;
    list->UnlockLevel();
}

int LevelPurchases::AllLockedLevelsPrice() const {
    if (GameSettings::AllLevelsUnlocked() == 1) return 0;
    int total = 0;
    if (casualLevelSelection) total += casualLevelSelection->LockedLevelsPriceInStore();
    // If both fields name the same list, it is counted once: locked levels worth 300 give 300, not
    // 600.
    if (storyLevelSelection && storyLevelSelection != casualLevelSelection)
        total += storyLevelSelection->LockedLevelsPriceInStore();
    return total;
}

void LevelPurchases::AllLevelsWithCoins() {
    LevelSelection* list = currentLevelSelection.Get();
    if (!list) return;
    // The price has to be worked out before the unlocks below, because AllLockedLevelsPrice
    // returns 0 once the all-levels flag is set.
    if (!SpendCoins(AllLockedLevelsPrice())) return;
    // Every level's own key as well as the flag: the modes and the next-level unlocks read the keys.
    if (casualLevelSelection) casualLevelSelection->WriteAllUnlocked();
    if (storyLevelSelection) storyLevelSelection->WriteAllUnlocked();
    GameSettings::UnlockAllLevels();
    // Only the current list is refreshed here, after the keys and the flag are written, so that it
    // can pick up the new state.
    list->RefreshSelectedlevel();
}

void LevelPurchases::LevelWithWatchAd(int levelId) {
    if (!AdmobManager::Instance) return;
    // The list that asked, not the one current when the reward arrives; its mode too, should the list be gone.
    engine::Ref<LevelSelection> asking = currentLevelSelection;
    if (!asking) return;
    const GameModes mode = asking->currentMode;
    // The callback may run after this method has returned, so it captures copies. The list
    // reference is resolved only when the reward arrives: if the list still exists it does the
    // unlock itself, otherwise the level's key is written directly. Despite the name LevelLocked,
    // the value 1 marks the level as unlocked.
    AdmobManager::Instance->ShowAdmobRewarded_Ad([asking, mode, levelId] {
        if (LevelSelection* list = asking.Get())
            list->UnlockLevel(levelId);
        else
            engine::Prefs::SetInt(keys::LevelLocked(mode, levelId), 1);
    });
}

// SelectedLevel and UnSelectedLevel have empty bodies but are listed as operations, so content can
// bind to them without effect.
REFLECT_COMPONENT(LevelPurchases,
                  FIELDS(iapCanvasHandler, casualLevelSelection, storyLevelSelection, currentLevelSelection,
                         notEnoughCoinsPanel, areYouSurePopUp, purchaseAllItems),
                  OPERATIONS(PurchaseLevelWithCoins, PurchaseAllLevelsWithCoins, AgreedForPurchasing,
                             NotAgreedToPurchase, CloseNotEnoughCoinsPanel, LevelWithWatchAd, SelectedLevel,
                             UnSelectedLevel, SetLevelSelection));

}  // namespace game
