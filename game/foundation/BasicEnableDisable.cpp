/*
 * Registers a component that has no fields and no operations.
 */
#include "game/foundation/BasicEnableDisable.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(BasicEnableDisable);

}  // namespace game
