#include "game/cover/LevelFlowComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
