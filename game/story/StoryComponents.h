#pragma once
// The story mode's component types (the "Gameplay" scene: level controller, endings, objectives, slides, water
// zones, tutorials, and the "level_complete" result scene), for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterStoryComponents(engine::ComponentRegistry& registry);

}  // namespace game
