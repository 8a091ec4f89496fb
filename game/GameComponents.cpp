#include "game/GameComponents.h"

#include "engine/EngineComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
}

}  // namespace game
