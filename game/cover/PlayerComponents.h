/*
 * Declares the player component registration; a forward declaration suffices for the reference.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
