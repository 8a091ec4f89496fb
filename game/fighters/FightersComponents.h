#pragma once
// The AI fighter's component types (the fighter core, its ragdoll data and its behaviours), for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterFightersComponents(engine::ComponentRegistry& registry);

}  // namespace game
