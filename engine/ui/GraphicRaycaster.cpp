/*
 * Registers the raycaster for content with its one field, ignoreReversedGraphics.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(GraphicRaycaster, FIELDS(ignoreReversedGraphics));

}  // namespace engine
