#pragma once
// Rotation: spins its object at `speedRot` degrees per second about each local axis whose flag is set (x, then y,
// then z).

#include "engine/core/Component.h"

namespace game {

class Rotation final : public engine::Component {
    SOAK_COMPONENT(Rotation)
public:
    /// Degrees per second.
    float speedRot = 0.0f;
    bool vecY = false;
    bool vecX = false;
    bool vecZ = true;

protected:
    void OnUpdate() override;
};

}  // namespace game
