/*
 * Registers the marker with its character reference as the one reflected field.
 */
#include "game/foundation/LoadWeapon.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(LoadWeapon, FIELDS(m_Character));

}  // namespace game
