#include "game/cover/EnvironmentAndHudComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterEnvironmentAndHudComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
