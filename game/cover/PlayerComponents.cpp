/*
 * Adds five player-side component types to the registry handed in, one Add per type; the function
 * keeps no state and leaves ownership of the registry with the caller.
 */
#include "game/cover/PlayerComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerGunsHelper.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/RagdollHandler.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Add<PlayerManager>();
    registry.Add<PlayerCoverController>();
    registry.Add<PlayerStats>();
    registry.Add<RagdollHandler>();
    registry.Add<PlayerGunsHelper>();
}

}  // namespace game
