#pragma once
// Registers every component type of the engine's modules, so content files can name them.

namespace engine {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
