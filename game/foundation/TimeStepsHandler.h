#pragma once
// TimeStepsHandler: keeps the fixed physics step at `fixedTimeSteps`, rewriting it at every physics step (so it
// also overrides any other step set in the same scene, slow motion included).

#include "engine/core/Component.h"

namespace game {

class TimeStepsHandler final : public engine::Component {
    SOAK_COMPONENT(TimeStepsHandler)
public:
    /// Seconds per physics step (0.06 is about 16.7 steps per second). [>= 0.0001]
    float fixedTimeSteps = 0.06f;

protected:
    void OnPhysicsStep() override;
};

}  // namespace game
