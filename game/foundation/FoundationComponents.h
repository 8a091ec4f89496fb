#pragma once
// The component types of the game foundation, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace game
