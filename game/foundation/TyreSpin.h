#pragma once
// TyreSpin: after every frame, turns its object by (x, y, z) x `speed` degrees per second about its local axes (a
// wheel spun after whatever moved it this frame).

#include "engine/core/Component.h"

namespace game {

class TyreSpin final : public engine::Component {
    SOAK_COMPONENT(TyreSpin)
public:
    float speed = 50.0f;
    /// Carried for level designers; not read.
    float angle = 90.0f;
    /// Axis weights: degrees per second = weight x `speed`.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

protected:
    void OnLateUpdate() override;
};

}  // namespace game
