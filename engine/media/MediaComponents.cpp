/*
 * Adds the module's two component types to a component registry and its two asset kinds to an
 * asset registry; the functions are independent, and a type without a line here is not registered
 * by them.
 */
#include "engine/media/MediaComponents.h"

#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/TimelineAsset.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

void RegisterMediaComponents(ComponentRegistry& registry) {
    registry.Add<PlayableDirector>();
    registry.Add<VideoPlayer>();
}

void RegisterMediaAssetKinds(AssetRegistry& assets) {
    assets.RegisterKind<TimelineAsset>();
    assets.RegisterKind<VideoClip>();
}

}  // namespace engine
