#pragma once
// UnlockAllManager: the unlock-all-levels offer of a scene (one per scene; `Instance` is the last woken). The offer
// dialog is shown by moving its rect to (0, 0). A request does nothing once "UnlockedAllLevels" reads 1; an instant
// request shows the offer at once with a click; any other request counts, and the offer shows on every n-th one
// (the settings' interval, 3 by default), the counter going back to 0 once it reaches the interval.
//
// SuccessfullyPurchased (levels only): "UnlockedAllLevels" = 1, the open level screen unlocks every level, the
// purchase sound when the player bought it, the success dialog with the localised
// "successfully_levels_unlocked_description", and the scene's unlock-all buttons hidden.

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/older/UnlockAllSettings.h"

namespace game {

class UnlockAllManager final : public engine::Component {
    SOAK_COMPONENT(UnlockAllManager)
public:
    static inline engine::Ref<UnlockAllManager> Instance;

    /// Without it the built-in defaults are used (interval 3, no success dialog).
    engine::AssetRef<UnlockAllSettings> unlockAllSettings;
    engine::Ref<engine::RectTransform> unlockAllLevelsDialog;

    void ShowUnlockAllLevelsDialog(bool isInstantRequest);
    void SuccessfullyPurchased(UnlockAllSettings::UnlockAllTypes unlockAllType, bool isPressedByUser,
                               bool showSuccessMessageDialog);

protected:
    void OnWake() override { Instance = SelfRef<UnlockAllManager>(); }

private:
    UnlockAllSettings& Settings();
    void ShowSuccessDialog();

    UnlockAllSettings defaults_;
};

}  // namespace game
