#include "engine/render/TrailRenderer.h"

#include "engine/content/Reflect.h"

namespace engine {
REFLECT_COMPONENT(TrailRenderer, REFLECT_BASE(Renderer),
                  FIELDS(emitting, time, startWidth, endWidth, widthMultiplier, startColor, endColor),
                  OPERATIONS(Clear));
}  // namespace engine
