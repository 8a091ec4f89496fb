#pragma once
// The component types of the hit feedback (hit reactions and floating texts), for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

/// Also points the floating reward texts at the scene spawner's camera.
void RegisterHitFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace game
