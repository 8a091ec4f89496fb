#pragma once
// The component types of the characters' look-at and hand IK, and of the jumping-rope characters, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLookAtComponents(engine::ComponentRegistry& registry);

}  // namespace game
