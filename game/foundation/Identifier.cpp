/*
 * Registers the id tag with id as its one reflected field.
 */
#include "game/foundation/Identifier.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(Identifier, FIELDS(id));

}  // namespace game
