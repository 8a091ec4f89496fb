#pragma once
// UnlockAllButtonHandler: the buttons of the unlock-all offer dialog and of its success dialog. "Not now" parks the
// dialog off screen; the success dialog's OK destroys it. The levels unlock itself is reached only from code, by the
// level screen's coin purchase once it has taken the price (LevelSelectionButtonsHandler::unlockAllLevelsbyCoins),
// so no button can hand out every level for nothing.

#include "engine/core/Component.h"
#include "game/frontend/older/UnlockAllSettings.h"

namespace game {

class UnlockAllButtonHandler final : public engine::Component {
    SOAK_COMPONENT(UnlockAllButtonHandler)
public:
    /// Every level unlocked ("UnlockedAllLevels" = 1) and the success reported. The caller has been paid.
    void UnlockAllLevelsBtnPressed();
    /// Click, the manager's success, and this dialog parked off screen.
    void PurchasedSuccessfully(UnlockAllSettings::UnlockAllTypes unlockAllType, bool showSuccessMessageDialog);
    void SuccessfullyPurchasedOkBtnPressed();
    void NotNowBtnPressed();

private:
    void Hide();
};

}  // namespace game
