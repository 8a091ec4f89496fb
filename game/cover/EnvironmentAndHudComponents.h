/*
 * Declares the function that registers the environment and HUD components.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEnvironmentAndHudComponents(engine::ComponentRegistry& registry);

}  // namespace game
