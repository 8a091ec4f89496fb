/*
 * Decides when the levels offer appears and carries out the unlock once it is bought. Requests
 * advance a counter kept in the settings object, while a purchase sets the stored flag that blocks
 * later requests. The purchase then reaches the level screen, the success dialog and the unlock
 * buttons, each only if present.
 */
#include "game/frontend/older/UnlockAllManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/older/LevelSelectionButtonsHandler.h"
#include "game/frontend/older/OlderScreenLooks.h"
#include "game/frontend/older/UnlockAllButtonsVisibilityManager.h"

namespace game {

namespace {
constexpr std::string_view kLevelsUnlockedText = "successfully_levels_unlocked_description";

/// child 0 -> child 1 -> child 1 of the success dialog, when the dialog has it.
engine::Text* SuccessText(engine::SceneObject& dialog) {
    engine::Transform* node = &dialog.GetTransform();
    for (int index : {0, 1, 1}) {
        // Index 1 needs at least two children, so a dialog built differently gives null instead of
        // a bad child access.
        if (node->ChildCount() <= index) return nullptr;
        node = node->GetChild(index);
    }
    return node->Object().GetComponent<engine::Text>();
}
}  // namespace

// Returns a reference because the request counter is changed through it; the count lives in the
// asset when one is set, otherwise in this component's defaults_.
UnlockAllSettings& UnlockAllManager::Settings() {
    UnlockAllSettings* settings = unlockAllSettings.Get();
    return settings ? *settings : defaults_;
}

void UnlockAllManager::ShowUnlockAllLevelsDialog(bool isInstantRequest) {
    if (keys::Get(keys::UnlockedAllLevels) == 1) return;
    // Instant requests return before the counter, so they do not bring the next counted offer
    // closer.
    if (isInstantRequest) {
        older::Place(unlockAllLevelsDialog, older::kOnScreen);
        PlayFrontendClick();
        return;
    }
    UnlockAllSettings& settings = Settings();
    const int interval = settings.unlockAllLevelsDialogRegenarationInterval;
    const int tries = ++settings.unlockAllLevelsDialogShownTry;
    // With interval 3, tries 1 and 2 show nothing, and try 3 shows the offer and resets the count.
    // Interval 0 never shows it, and testing that first also avoids a remainder by zero.
    if (interval > 0 && tries % interval == 0) older::Place(unlockAllLevelsDialog, older::kOnScreen);
    // Uses >= so that a count starting above the interval recovers: a stored 4 with interval 3
    // becomes 5, shows nothing and returns to 0.
    if (tries >= interval) settings.unlockAllLevelsDialogShownTry = 0;
}

void UnlockAllManager::SuccessfullyPurchased(UnlockAllSettings::UnlockAllTypes unlockAllType, bool isPressedByUser,
                                             bool showSuccessMessageDialog) {
    if (unlockAllType != UnlockAllSettings::UnlockAllTypes::UnlockAllLevels) {
        engine::Log::Warning("UnlockAllManager: only the levels offer is handled here, not {}",
                             engine::EnumName(unlockAllType));
        return;
    }
    // Must precede the ManageVisibility call below, which reads this key to decide whether to hide
    // the buttons.
    keys::Set(keys::UnlockedAllLevels, 1);
    if (LevelSelectionButtonsHandler::Instance) LevelSelectionButtonsHandler::Instance->UnlockAllLevels();
    if (isPressedByUser) PlayFrontendPurchase();
    if (showSuccessMessageDialog) ShowSuccessDialog();
    if (UnlockAllButtonsVisibilityManager::Instance) UnlockAllButtonsVisibilityManager::Instance->ManageVisibility();
}

void UnlockAllManager::ShowSuccessDialog() {
    const engine::TemplateRef& dialogTemplate = Settings().unlockedSuccessfullyDialog;
    if (!dialogTemplate.IsSet()) return;
    engine::SceneObject* dialog = engine::Instantiate(dialogTemplate);
    if (!dialog) return;
    engine::Text* text = SuccessText(*dialog);
    // The dialog is already in the scene here, so it stays up with whatever text its template has.
    if (!text) {
        engine::Log::Error("UnlockAllManager: the success dialog {} has no text at child 0/1/1", dialogTemplate.name);
        return;
    }
    // Without a LocalizationManager the raw key is shown.
    text->text = LocalizationManager::Instance ? LocalizationManager::Instance->GetLocalizedValue(kLevelsUnlockedText)
                                               : std::string(kLevelsUnlockedText);
}

REFLECT_COMPONENT(UnlockAllManager, FIELDS(unlockAllSettings, unlockAllLevelsDialog),
                  OPERATIONS(ShowUnlockAllLevelsDialog));

}  // namespace game
