/*
 * Gathers the registration functions of the engine's modules behind one call, so that a program
 * can set up an engine without knowing its modules. RegisterEngine passes the engine's component
 * registry to one function and its asset registry to the other; neither keeps any state.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "engine/media/MediaComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/packages/PackagesComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/tween/TweenComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// A new module with components needs its own line here, or RegisterEngine will not register them.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterNavComponents(registry);
    RegisterAnimComponents(registry);
    RegisterAudioComponents(registry);
    RegisterUiComponents(registry);
    RegisterRenderComponents(registry);
    RegisterTweenComponents(registry);
    RegisterMediaComponents(registry);
    RegisterPackagesComponents(registry);
}

// The two animation kinds are registered directly by type, while the other modules bring functions
// of their own.
void RegisterEngineAssetKinds(AssetRegistry& assets) {
    RegisterAudioAssetKinds(assets);
    RegisterUiAssetKinds(assets);
    assets.RegisterKind<AnimatorController>();
    assets.RegisterKind<AnimationClip>();
    RegisterRenderAssetKinds(assets);
    RegisterMediaAssetKinds(assets);
}

void RegisterEngine(Engine& engine) {
    RegisterEngineComponents(engine.Registry());
    RegisterEngineAssetKinds(engine.Assets());
}

}  // namespace engine
