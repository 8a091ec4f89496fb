#pragma once
// Registration of the coin wallet and coin displays, the screen, frame-rate and platform settings, and the reusable
// UI behaviours of the foundation.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterWalletAndUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
