/*
 * Adds the cover handler and the enemy managers it works with to the registry handed in, one Add
 * per type.
 */
#include "game/cover/CoverChainComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/EnemyManager.h"

namespace game {

void RegisterCoverChainComponents(engine::ComponentRegistry& registry) {
    registry.Add<CoverHandler>();
    registry.Add<EnemyManager>();
    registry.Add<EnemeyCoverControllerManager>();
}

}  // namespace game
