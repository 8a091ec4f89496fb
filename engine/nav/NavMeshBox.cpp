/*
 * Registers the box component's three fields for reflection by content code.
 */
#include "engine/nav/NavMeshBox.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(NavMeshBox, FIELDS(center, size, area));

}  // namespace engine
