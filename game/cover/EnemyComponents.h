/*
 * Declares the function that registers the cover enemies' component types.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace game
