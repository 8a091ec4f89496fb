#pragma once
// DestroyAfterDelay: destroys its object `destructionDelay` seconds after DestroyObject(), or after each enable when
// `isSelf` is set.

#include "engine/core/Component.h"

namespace game {

class DestroyAfterDelay final : public engine::Component {
    SOAK_COMPONENT(DestroyAfterDelay)
public:
    /// Scaled seconds from the request to the destruction. [>= 0]
    float destructionDelay = 0.0f;
    /// Schedule the destruction by itself whenever the component is enabled.
    bool isSelf = false;

    /// Schedules the destruction of this object after `destructionDelay` seconds.
    void DestroyObject();

protected:
    void OnEnable() override;
};

}  // namespace game
