/*
 * Declares the cover chain's part of the registration, which RegisterCoverComponents calls.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterCoverChainComponents(engine::ComponentRegistry& registry);

}  // namespace game
