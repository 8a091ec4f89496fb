#pragma once
// Registers the component types of the tween module, so content files can name them.

namespace engine {
class ComponentRegistry;
void RegisterTweenComponents(ComponentRegistry& registry);
}  // namespace engine
