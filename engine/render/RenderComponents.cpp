/*
 * Two flat lists that hand the render module's types to the registries given by the caller, one
 * call per type; the functions keep no state and do not depend on each other.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraController.h"
#include "engine/render/Light.h"
#include "engine/render/LightmapSwitcher.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// Renderer is not listed, since it is the shared base of concrete types such as MeshRenderer and
// TrailRenderer. A new component type needs its own line here before content can name it.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<MeshRenderer>();
    registry.Add<SkinnedMeshRenderer>();
    registry.Add<TrailRenderer>();
    registry.Add<LineRenderer>();
    registry.Add<ParticleSystem>();
    registry.Add<SceneRenderSettings>();
    registry.Add<LightmapSwitcher>();
    registry.Add<Light>();
    registry.Add<Camera>();
    registry.Add<VirtualCamera>();
    registry.Add<CameraBrain>();
    registry.Add<CameraController>();
}

void RegisterRenderAssetKinds(AssetRegistry& assets) {
    assets.RegisterKind<Material>();
    assets.RegisterKind<Texture>();
}

}  // namespace engine
