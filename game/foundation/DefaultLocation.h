#pragma once
// DefaultLocation: records its object's world position and rotation each time it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class DefaultLocation final : public engine::Component {
    SOAK_COMPONENT(DefaultLocation)
public:
    /// World position at the last enable.
    engine::Vec3 _defaultLocation{0.0f};
    /// World rotation at the last enable.
    engine::Quat _defaultRotation = engine::math::Identity();

protected:
    void OnEnable() override;
};

}  // namespace game
