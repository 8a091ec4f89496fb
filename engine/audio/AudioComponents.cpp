/*
 * Hands the audio component types and the clip asset kind to the registries; a new audio component
 * or asset type has to be added here.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/TypeInfo.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
}

void RegisterAudioAssetKinds(AssetRegistry& assets) {
    assets.RegisterKind<AudioClip>();
}

}  // namespace engine
