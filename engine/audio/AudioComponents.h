#pragma once
// Registers the audio module's component types (so content files can name them) and its asset kinds (so the
// content check loads every clip).

namespace engine {
class ComponentRegistry;
class AssetRegistry;
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterAudioAssetKinds(AssetRegistry& assets);
}  // namespace engine
