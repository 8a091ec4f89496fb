#pragma once
// The arena modes' component types (the team battle and its opponent roulette, the enemy-wave
// challenge and the timed wave spawner), for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterArenaComponents(engine::ComponentRegistry& registry);

}  // namespace game
