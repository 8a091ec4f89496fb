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
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float reflectionIntensity = 1.0f;
    int reflectionBounces = 1;
    /// "material:<name>", or empty for no sky.
    AssetRef<Material> skybox;
    Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.0f};

    /// Writes the fields to RenderSettings.
    void Apply();

protected:
    void OnWake() override { Apply(); }
};

}  // namespace engine
