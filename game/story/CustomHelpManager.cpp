/*
 * Registers the component for reflection with no fields or operations.
 */
#include "game/story/CustomHelpManager.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(CustomHelpManager);

}  // namespace game
