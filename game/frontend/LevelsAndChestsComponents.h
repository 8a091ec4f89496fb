#pragma once
// The component types of the level lists, the chests and keys, and the shop notices, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelsAndChestsComponents(engine::ComponentRegistry& registry);

}  // namespace game
