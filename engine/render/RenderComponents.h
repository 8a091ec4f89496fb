#pragma once
// Registers the render module's component types (so content files can name them) and its asset kinds (so the
// content check loads every material and texture).

namespace engine {
class ComponentRegistry;
class AssetRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterRenderAssetKinds(AssetRegistry& assets);
}  // namespace engine
