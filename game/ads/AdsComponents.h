#pragma once
// The component types of the ads and analytics subsystem, for content files.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace game
