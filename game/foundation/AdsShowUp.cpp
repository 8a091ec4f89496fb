/*
 * Registers the marker with the reflection system, exposing no fields or operations.
 */
#include "game/foundation/AdsShowUp.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(AdsShowUp);

}  // namespace game
