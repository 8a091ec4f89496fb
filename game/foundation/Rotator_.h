#pragma once
// Rotator_: rolls its object about its local z axis by `speed` degrees every frame. The turn is per frame, not per
// second, so it spins faster at higher frame rates.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class Rotator_ final : public engine::Component {
    SOAK_COMPONENT(Rotator_)
public:
    /// The transform turned; its own, taken when it starts.
    engine::Ref<engine::Transform> trans;
    /// Degrees per frame about local z.
    float speed = 0.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
