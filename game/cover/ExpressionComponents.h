#pragma once
// The component types of the characters' facial expressions, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterExpressionComponents(engine::ComponentRegistry& registry);

}  // namespace game
