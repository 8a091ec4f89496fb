/*
 * Registers the marker for reflection with no fields or operations.
 */
#include "game/story/WeaponSwitcherStoryMode.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(WeaponSwitcherStoryMode);

}  // namespace game
