#pragma once
// The component types of the front end (boot, Home, mode picker, level lists, chests, small dialogs), for content.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFrontendComponents(engine::ComponentRegistry& registry);

}  // namespace game
