/*
 * Registers the kid face controller with the component registry it is given.
 */
#include "game/cover/ExpressionComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/KidAnimationController.h"

namespace game {

void RegisterExpressionComponents(engine::ComponentRegistry& registry) {
    registry.Add<KidAnimationController>();
}

}  // namespace game
