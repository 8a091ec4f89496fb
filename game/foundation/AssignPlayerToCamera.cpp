/*
 * Registers the camera marker and makes its player list loadable.
 */
#include "game/foundation/AssignPlayerToCamera.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(AssignPlayerToCamera, FIELDS(players));

}  // namespace game
