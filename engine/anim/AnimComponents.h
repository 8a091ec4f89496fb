#pragma once
// Registers the animation module's component types (Animator, Animation) so content files can name them.

namespace engine {
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace engine
