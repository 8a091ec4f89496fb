#pragma once
// CameraFX: a confetti burst in front of the camera, bound in scenes. A call while one plays does nothing; the
// burst counts as playing for its main duration + 0.2 s of scaled time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CameraFX final : public engine::Component {
    SOAK_COMPONENT(CameraFX)
public:
    /// Seconds the burst counts as playing after its main duration.
    static constexpr float kExtraSeconds = 0.2f;

    engine::Ref<engine::ParticleSystem> confettiFX;
    bool confettiFXRunning = false;

    void PlayConfettiFX();

private:
    engine::Routine PlayConfetti();
};

}  // namespace game
