/*
 * Passes a paid levels unlock on to UnlockAllManager and handles the dialogs' closing buttons. The
 * purchase path runs from UnlockAllLevelsBtnPressed through PurchasedSuccessfully to the manager,
 * and ends by hiding this dialog.
 */
#include "game/frontend/older/UnlockAllButtonHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/older/OlderScreenLooks.h"
#include "game/frontend/older/UnlockAllManager.h"

namespace game {

void UnlockAllButtonHandler::Hide() {
    // Moves the rect on this component's own object; without one, nothing happens.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(older::kOffScreen);
}

void UnlockAllButtonHandler::UnlockAllLevelsBtnPressed() {
    // Stored before the manager is called, so the unlock holds even in a scene that has no
    // manager.
    keys::Set(keys::UnlockedAllLevels, 1);
    PurchasedSuccessfully(UnlockAllSettings::UnlockAllTypes::UnlockAllLevels, true);
}

void UnlockAllButtonHandler::PurchasedSuccessfully(UnlockAllSettings::UnlockAllTypes unlockAllType,
                                                   bool showSuccessMessageDialog) {
    PlayFrontendClick();
    if (UnlockAllManager::Instance)
        UnlockAllManager::Instance->SuccessfullyPurchased(unlockAllType, true, showSuccessMessageDialog);
    else
        engine::Log::Error("UnlockAllButtonHandler: the scene has no UnlockAllManager to report the purchase to");
    // Runs on both branches, so the offer goes away even when there was no manager to report to.
    Hide();
}

void UnlockAllButtonHandler::SuccessfullyPurchasedOkBtnPressed() {
    PlayFrontendClick();
    engine::Destroy(Object());
}

void UnlockAllButtonHandler::NotNowBtnPressed() {
    PlayFrontendClick();
    Hide();
}

REFLECT_COMPONENT(UnlockAllButtonHandler, OPERATIONS(SuccessfullyPurchasedOkBtnPressed, NotNowBtnPressed));

}  // namespace game
