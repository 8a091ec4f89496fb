/*
 * Registers the cone's settings and its argument-free switches for content; halved_ is not among
 * the listed fields.
 */
#include "engine/packages/VisionCone.h"

#include "engine/content/Reflect.h"

namespace engine {
REFLECT_COMPONENT(VisionCone, FIELDS(angle, range, rayCount, color, drawing),
                  OPERATIONS(HalveAngle, RestoreFullAngle, EnableDrawing, DisableDrawing));
}  // namespace engine
