#pragma once
// Registers the navigation components (NavMeshSurface, NavMeshBox, NavMeshAgent) so content files can name them.

namespace engine {
class ComponentRegistry;
void RegisterNavComponents(ComponentRegistry& registry);
}  // namespace engine
