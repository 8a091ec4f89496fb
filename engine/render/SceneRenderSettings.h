#pragma once
// SceneRenderSettings: a scene's own look, applied to RenderSettings when the component wakes (when its scene
// loads, or its object is first activated). Fields left out of the content keep the RenderSettings defaults.

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings final : public Component {
    SOAK_COMPONENT(SceneRenderSettings)
public:
    bool fog = render_defaults::fog;
    FogMode fogMode = render_defaults::fogMode;
    Color fogColor = render_defaults::fogColor;
    float fogDensity = render_defaults::fogDensity;
    float fogStartDistance = render_defaults::fogStart;
    float fogEndDistance = render_defaults::fogEnd;
    AmbientMode ambientMode = render_defaults::ambientMode;
    Color ambientLight = render_defaults::ambientSky;
    Color ambientEquatorColor = render_defaults::ambientEquator;
    Color ambientGroundColor = render_defaults::ambientGround;
    float reflectionIntensity = render_defaults::reflectionIntensity;
    int reflectionBounces = render_defaults::reflectionBounces;
    /// "material:<name>", or empty for no sky.
    AssetRef<Material> skybox;
    Color subtractiveShadowColor = render_defaults::subtractiveShadow;

    /// Writes the fields to RenderSettings.
    void Apply();

protected:
    void OnWake() override { Apply(); }
};

}  // namespace engine
