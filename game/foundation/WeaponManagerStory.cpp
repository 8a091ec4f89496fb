/*
 * Describes the marker component to reflection, with no fields or operations.
 */
#include "game/foundation/WeaponManagerStory.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(WeaponManagerStory);

}  // namespace game
