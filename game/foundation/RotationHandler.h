#pragma once
// RotationHandler: turns its object by `movementAxis` x `movingSpeed` degrees per second about its local axes.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class RotationHandler final : public engine::Component {
    SOAK_COMPONENT(RotationHandler)
public:
    /// Euler degrees per second (before `movingSpeed`) about local x, y and z.
    engine::Vec3 movementAxis{0.0f};
    float movingSpeed = 0.0f;

protected:
    void OnUpdate() override;
};

}  // namespace game
