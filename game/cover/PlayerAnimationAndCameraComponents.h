#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlayerAnimationAndCameraComponents(engine::ComponentRegistry& registry);

}  // namespace game
