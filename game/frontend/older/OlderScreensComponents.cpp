/*
 * Enters the older screens' eleven component types in the registry that the caller passes in. It
 * keeps no state and creates no components itself.
 */
#include "game/frontend/older/OlderScreensComponents.h"

#include "game/frontend/older/ItemLockController.h"
#include "game/frontend/older/LevelSelectionButton.h"
#include "game/frontend/older/LevelSelectionButtonsHandler.h"
#include "game/frontend/older/LevelSelectionManager.h"
#include "game/frontend/older/OffersController.h"
#include "game/frontend/older/PlayerSelection.h"
#include "game/frontend/older/PlayerSelectionGameplay.h"
#include "game/frontend/older/UnlockAllButtonHandler.h"
#include "game/frontend/older/UnlockAllButtonsVisibilityManager.h"
#include "game/frontend/older/UnlockAllManager.h"
#include "game/frontend/older/WeaponSelection.h"

namespace game {

// A new component for these screens needs its header included above and its own Add line here.
// UnlockAllSettings has no line because it is a data record that UnlockAllManager refers to, not a
// component.
void RegisterOlderScreensComponents(engine::ComponentRegistry& registry) {
    registry.Add<ItemLockController>();
    registry.Add<PlayerSelection>();
    registry.Add<WeaponSelection>();
    registry.Add<PlayerSelectionGameplay>();
    registry.Add<LevelSelectionButton>();
    registry.Add<LevelSelectionButtonsHandler>();
    registry.Add<LevelSelectionManager>();
    registry.Add<UnlockAllManager>();
    registry.Add<UnlockAllButtonHandler>();
    registry.Add<UnlockAllButtonsVisibilityManager>();
    registry.Add<OffersController>();
}

}  // namespace game
