/*
 * Describes the WeaponStr record for reflection, with lower limits for its id and fire rate.
 */
#include "game/cover/WeaponStr.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_RECORD(WeaponStr, FIELDS(description, weaponId, weaponObject, fireRate),
               RULES(AtLeast(weaponId, 1), Above(fireRate, 0)));

}  // namespace game
