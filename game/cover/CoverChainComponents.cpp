#include "game/cover/CoverChainComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterCoverChainComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
