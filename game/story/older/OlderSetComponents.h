#pragma once
// The older story set's intro cut-scenes, kid opponents and slide lane controls, registered in one place.

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace game {

void RegisterOlderKidsAndSlideComponents(engine::ComponentRegistry& registry);

}  // namespace game
