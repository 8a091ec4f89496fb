#pragma once
// UnscaledTimeParticle: keeps a panel's particle effect moving while time is stopped: every frame with a time scale
// below 0.01 it advances its particle system by the unscaled frame time (children included, without restarting).
// Advancing by hand leaves the system paused, so when time runs again the helper resumes it once and the system goes
// on in its own time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class UnscaledTimeParticle final : public engine::Component {
    SOAK_COMPONENT(UnscaledTimeParticle)
public:
    /// Its own particle system; found on the object when it starts if not set.
    engine::Ref<engine::ParticleSystem> particleSystem;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool simulated_ = false;  // the system was advanced by hand and is paused
};

}  // namespace game
