/*
 * Sets the visibility of every listed button from one stored flag, so calling it again is
 * harmless.
 */
#include "game/frontend/older/UnlockAllButtonsVisibilityManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game {

void UnlockAllButtonsVisibilityManager::ManageVisibility() {
    // Only exactly 1 counts as unlocked; any other value shows the buttons.
    const bool allUnlocked = keys::Get(keys::UnlockedAllLevels) == 1;
    for (const auto& button : unlockAllLevels) Show(button, !allUnlocked);
}

REFLECT_COMPONENT(UnlockAllButtonsVisibilityManager, FIELDS(unlockAllLevels), OPERATIONS(ManageVisibility));

}  // namespace game
