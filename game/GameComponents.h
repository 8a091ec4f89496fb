#pragma once
// Every component type content files may name: the engine's own and each subsystem's.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
