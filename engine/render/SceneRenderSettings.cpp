/*
 * Copies the component's fields one way into the engine-wide RenderSettings. Changing a field
 * after the component woke has no effect until Apply runs again, and no earlier values are kept to
 * go back to.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(SceneRenderSettings,
                  FIELDS(fog, fogMode, fogColor, fogDensity, fogStartDistance, fogEndDistance, ambientMode,
                         ambientLight, ambientEquatorColor, ambientGroundColor, reflectionIntensity, reflectionBounces,
                         skybox, subtractiveShadowColor),
                  OPERATIONS(Apply));

// Ambient intensity and the sun are not written, so they keep what was set before.
void SceneRenderSettings::Apply() {
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetAmbientMode(ambientMode);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientEquatorColor(ambientEquatorColor);
    RenderSettings::SetAmbientGroundColor(ambientGroundColor);
    RenderSettings::SetReflectionIntensity(reflectionIntensity);
    // The setter raises values below 1 to 1; the field here keeps its own number.
    RenderSettings::SetReflectionBounces(reflectionBounces);
    RenderSettings::SetSkybox(skybox.Get());
    RenderSettings::SetSubtractiveShadowColor(subtractiveShadowColor);
}

}  // namespace engine
