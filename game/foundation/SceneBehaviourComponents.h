#pragma once
// Registration of the foundation's reusable scene behaviours (timed destruction, rotators, doors, effects, the
// nav-mesh jump, markers) and of its development and capture tools.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSceneBehaviourComponents(engine::ComponentRegistry& registry);

}  // namespace game
