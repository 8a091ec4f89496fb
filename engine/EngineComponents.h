#pragma once
// Registers what content files may name from the engine's modules: component types, and asset kinds (so the content
// check loads every clip, sprite, material... of the game).

namespace engine {
class AssetRegistry;
class ComponentRegistry;
class Engine;

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterEngineAssetKinds(AssetRegistry& assets);
/// Both, on one engine.
void RegisterEngine(Engine& engine);
}  // namespace engine
