#pragma once
// FrameLimiter: sets the engine's target frame rate to `frames` when it starts. With TargetFrameRate (or the
// frame-rate label) in the same scene, whichever starts last decides.

#include "engine/core/Component.h"

namespace game {

class FrameLimiter final : public engine::Component {
    SOAK_COMPONENT(FrameLimiter)
public:
    /// Frames per second. [> 0]
    int frames = 30;

protected:
    void OnStart() override;
};

}  // namespace game
