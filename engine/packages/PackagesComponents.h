#pragma once
// Registers the packages module's component types (splines, touch controls, HUD markers, UI particles, vision
// cone), so content files can name them.

namespace engine {
class ComponentRegistry;
void RegisterPackagesComponents(ComponentRegistry& registry);
}  // namespace engine
