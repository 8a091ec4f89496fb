#include "game/cover/EnemyComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
