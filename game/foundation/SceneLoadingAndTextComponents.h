#pragma once
// Registration of the scene loading, string table and object spawner components of the foundation.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSceneLoadingAndTextComponents(engine::ComponentRegistry& registry);

}  // namespace game
