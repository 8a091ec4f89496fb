/*
 * Adds the module's one component type, TweenAnimation, to the given registry.
 */
#include "engine/tween/TweenComponents.h"

#include "engine/core/TypeInfo.h"
#include "engine/tween/TweenAnimation.h"

namespace engine {

void RegisterTweenComponents(ComponentRegistry& registry) {
    registry.Add<TweenAnimation>();
}

}  // namespace engine
