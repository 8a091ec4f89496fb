#pragma once
// WeaponStr: one gun a character can hold, a row of WeaponManager::weapons.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class SceneObject;
}

namespace game {

struct WeaponStr {
    SOAK_RECORD(WeaponStr)
    /// Label for level designers only.
    std::string description;
    /// 1-based id shared with the weapon shop.
    int weaponId = 0;
    /// The gun model; carries a WeaponScript.
    engine::Ref<engine::SceneObject> weaponObject;
    /// Shots per burst (truncated) and shots per second. Below 1 the gun fires nothing. [> 0]
    float fireRate = 1.0f;
};

}  // namespace game
