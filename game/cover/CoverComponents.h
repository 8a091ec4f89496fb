#pragma once
// The cover mode's component types, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterCoverComponents(engine::ComponentRegistry& registry);

}  // namespace game
