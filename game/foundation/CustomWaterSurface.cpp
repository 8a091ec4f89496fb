/*
 * Registers two data fields for the editor and has no logic.
 */
#include "game/foundation/CustomWaterSurface.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(CustomWaterSurface, FIELDS(m_Character, waterVal));

}  // namespace game
