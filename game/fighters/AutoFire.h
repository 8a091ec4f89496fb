#pragma once
// AutoFire: a leftover firing probe with no effect on play. Every frame it casts a 10 m ray forward from its camera
// on `layerMask` and logs "StopFireeee" when the ray hits something not tagged "Enemy". Fire does nothing.

#include "engine/content/LayerMask.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class AutoFire final : public engine::Component {
    SOAK_COMPONENT(AutoFire)
public:
    /// The ray starts at this camera; none: at this object.
    engine::Ref<engine::Camera> cam;
    engine::LayerMask layerMask = engine::LayerMask::Everything();

    /// Metres.
    static constexpr float kRayLength = 10.0f;

    void Fire() {}

protected:
    void OnUpdate() override;
};

}  // namespace game
