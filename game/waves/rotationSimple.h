#pragma once
// rotationSimple: a waves scene prop that spins about its own up axis while `shouldClockwise` is set.

#include "engine/core/Component.h"

namespace game {

class rotationSimple final : public engine::Component {
    SOAK_COMPONENT(rotationSimple)
public:
    bool shouldClockwise = true;
    /// Degrees per second.
    float rotationSpeed = 100.0f;

protected:
    void OnUpdate() override;
};

}  // namespace game
