/*
 * Registers the marker component for reflection, without fields or operations.
 */
#include "game/cover/RopeAttahment.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(RopeAttahment);

}  // namespace game
