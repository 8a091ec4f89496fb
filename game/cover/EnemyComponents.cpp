/*
 * Adds the controller, the vision system and the health canvas of a cover enemy to the given
 * component registry.
 */
#include "game/cover/EnemyComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/EnemyHealthCanvas.h"
#include "game/cover/EnemyVisionSystem.h"

namespace game {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    registry.Add<EnemyCoverController>();
    registry.Add<EnemyVisionSystem>();
    registry.Add<EnemyHealthCanvas>();
}

}  // namespace game
