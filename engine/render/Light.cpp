/*
 * Registers the light's settings with reflection under their member names; no lighting is computed
 * here.
 */
#include "engine/render/Light.h"

#include "engine/content/Reflect.h"

namespace engine {
REFLECT_COMPONENT(Light, FIELDS(lightType, color, intensity, range, spotAngle, shadows, shadowStrength, bounceIntensity,
                                cullingMask));
}  // namespace engine
