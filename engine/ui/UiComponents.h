#pragma once
// Registers the UI module's component types (so content files can name them) and its asset kinds (so the content
// check loads every sprite).

namespace engine {
class ComponentRegistry;
class AssetRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterUiAssetKinds(AssetRegistry& assets);
}  // namespace engine
