#pragma once
// TargetFrameRate: sets the engine's target frame rate to 300 when it starts (see FrameLimiter for who wins).

#include "engine/core/Component.h"

namespace game {

class TargetFrameRate final : public engine::Component {
    SOAK_COMPONENT(TargetFrameRate)
public:
    /// Frames per second it asks for.
    static constexpr int kFrames = 300;

protected:
    void OnStart() override;
};

}  // namespace game
