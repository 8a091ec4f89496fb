#pragma once
// PlayerGunsHelper: a set-up tool. Copies the local pose of every gun of `targetWeaponManager` (placed by hand) onto
// the gun with the same weapon id of each manager in `toSetWeaponManagers`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class WeaponManager;

class PlayerGunsHelper final : public engine::Component {
    SOAK_COMPONENT(PlayerGunsHelper)
public:
    /// The manager whose guns are placed correctly.
    engine::Ref<WeaponManager> targetWeaponManager;
    /// The managers to copy the placements to.
    std::vector<engine::Ref<WeaponManager>> toSetWeaponManagers;

    /// Copies local position, rotation and scale per weapon id; an id missing from the target is logged and skipped.
    void SetAllGunsToTargetGun();
};

}  // namespace game
