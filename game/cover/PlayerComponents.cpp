#include "game/cover/PlayerComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
