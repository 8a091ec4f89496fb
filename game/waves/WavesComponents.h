#pragma once
// The waves mode's component types (the turret, its enemies and their spawning, the level flow), for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterWavesComponents(engine::ComponentRegistry& registry);

}  // namespace game
