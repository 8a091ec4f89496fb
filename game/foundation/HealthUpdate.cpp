/*
 * Registers a health hook whose operation has an empty body and changes nothing.
 */
#include "game/foundation/HealthUpdate.h"

#include "engine/content/Reflect.h"

namespace game {

void HealthUpdate::UpdateHealth() {}

REFLECT_COMPONENT(HealthUpdate, OPERATIONS(UpdateHealth));

}  // namespace game
