#include "game/cover/WeaponComponents.h"

#include "engine/core/TypeInfo.h"

namespace game {

void RegisterWeaponComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace game
