#pragma once
// FighterGunAim: what a fighter's gun (TovekAIDemo::Shoot) asks the behaviour that fires it where the shot goes.
// The shooting behaviour implements it next to its Component base; the gun finds it on the same object.

#include "engine/core/Math.h"

namespace game {

class FighterGunAim {
public:
    virtual ~FighterGunAim() = default;
    /// The world point the next shot flies to (the point the behaviour's aiming cast hit).
    virtual engine::Vec3 GunAimPoint() const = 0;
};

}  // namespace game
