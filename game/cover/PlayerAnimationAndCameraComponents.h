#pragma once
// The component types of the cover player's animation state machine and of the cover, main and kill cameras, for
// content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlayerAnimationAndCameraComponents(engine::ComponentRegistry& registry);

}  // namespace game
