/*
 * Declares the one call that registers the weapon and bullet components.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterWeaponComponents(engine::ComponentRegistry& registry);

}  // namespace game
