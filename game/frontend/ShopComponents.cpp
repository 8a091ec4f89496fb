/*
 * Makes the shop screens' component types known to the engine's registry in one call, covering
 * character, weapon, add-on, bundle and tab classes.
 */
#include "game/frontend/ShopComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/frontend/AddonHandlerManager.h"
#include "game/frontend/AddonPurchases.h"
#include "game/frontend/AddonsHandler.h"
#include "game/frontend/BundleUnlockChecker.h"
#include "game/frontend/EyesSelection.h"
#include "game/frontend/GlassesSelection.h"
#include "game/frontend/HairSelection.h"
#include "game/frontend/PlayerPurchases.h"
#include "game/frontend/PlayersSelection.h"
#include "game/frontend/TabSelection.h"
#include "game/frontend/WeaponPurchases.h"
#include "game/frontend/WeaponSelector.h"

namespace game {

// Each Add names a concrete class, so a new shop component needs both its header above and a line
// here. The registry belongs to the caller, and no reference to it is kept here.
void RegisterShopComponents(engine::ComponentRegistry& registry) {
    registry.Add<PlayersSelection>();
    registry.Add<PlayerPurchases>();
    registry.Add<WeaponSelector>();
    registry.Add<WeaponPurchases>();
    registry.Add<AddonsHandler>();
    registry.Add<AddonHandlerManager>();
    registry.Add<GlassesSelection>();
    registry.Add<HairSelection>();
    registry.Add<EyesSelection>();
    registry.Add<AddonPurchases>();
    registry.Add<BundleUnlockChecker>();
    registry.Add<TabSelection>();
}

}  // namespace game
