/*
 * Registers a component that has no fields, operations or behaviour.
 */
#include "game/story/older/RFPSObject.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(RFPSObject);

}  // namespace game
