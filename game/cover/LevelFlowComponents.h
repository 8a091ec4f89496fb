/*
 * Declares the function that registers the level-flow components.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
