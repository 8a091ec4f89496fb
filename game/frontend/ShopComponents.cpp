#include "game/frontend/ShopComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/frontend/PlayerPurchases.h"
#include "game/frontend/PlayersSelection.h"
#include "game/frontend/WeaponPurchases.h"
#include "game/frontend/WeaponSelector.h"

namespace game {

void RegisterShopComponents(engine::ComponentRegistry& registry) {
    registry.Add<PlayersSelection>();
    registry.Add<PlayerPurchases>();
    registry.Add<WeaponSelector>();
    registry.Add<WeaponPurchases>();
}

}  // namespace game
