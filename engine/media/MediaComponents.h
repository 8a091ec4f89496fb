#pragma once
// Registers the media module's component types (timeline director, video player; so content files can name them)
// and its asset kinds (so the content check loads every timeline and video clip).

namespace engine {
class ComponentRegistry;
class AssetRegistry;
void RegisterMediaComponents(ComponentRegistry& registry);
void RegisterMediaAssetKinds(AssetRegistry& assets);
}  // namespace engine
