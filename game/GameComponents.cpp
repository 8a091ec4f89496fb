#include "game/GameComponents.h"

#include "game/foundation/FoundationComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterFoundationComponents(registry);
}

}  // namespace game
