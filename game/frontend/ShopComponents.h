#pragma once
// The component types of the character, weapon and add-on shops, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterShopComponents(engine::ComponentRegistry& registry);

}  // namespace game
