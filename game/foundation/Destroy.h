#pragma once
// Destroy: destroys its object `timer` seconds after it is enabled (effects that clean up after themselves).
//
// Trap: this class shares its name with engine::Destroy. Inside namespace game, a file that includes this header
// must call the engine's function qualified (`engine::Destroy(obj)`): unqualified, the name finds this class.

#include "engine/core/Component.h"

namespace game {

class Destroy final : public engine::Component {
    SOAK_COMPONENT(Destroy)
public:
    /// Scaled seconds from enable to destruction. [>= 0]
    float timer = 2.0f;

    /// Bound by effects that expect it; does nothing.
    void PlayDeathVFX();

protected:
    void OnEnable() override;
};

}  // namespace game
