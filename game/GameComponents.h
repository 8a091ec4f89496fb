#pragma once
// Every game component type content files may name, subsystem by subsystem (the engine registers its own with
// engine::RegisterEngine).

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
