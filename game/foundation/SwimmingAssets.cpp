/*
 * Registers the marker type with reflection, with no fields or operations.
 */
#include "game/foundation/SwimmingAssets.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(SwimmingAssets);

}  // namespace game
