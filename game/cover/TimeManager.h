#pragma once
// TimeManager: the time-scale control of a cover scene, used by the HUD, the player and the kill camera.
//
// Start and NormalizeTime: time scale 1, fixed step 0.02 s. StopTime: time scale 0, fixed step unchanged.
// SlowDown(t): time scale t and fixed step = current fixed step * t, so two slow-downs without a NormalizeTime in
// between multiply (0.02 -> 0.008 -> 0.0032 for 0.4).

#include "engine/core/Component.h"

namespace game {

class TimeManager final : public engine::Component {
    SOAK_COMPONENT(TimeManager)
public:
    /// Seconds of the physics step at normal speed.
    static constexpr float kNormalFixedStep = 0.02f;

    void NormalizeTime();
    void StopTime();
    /// `timeScale` is the new time scale [>= 0]; it also scales the current fixed step.
    void SlowDown(float timeScale);

protected:
    void OnStart() override;
};

}  // namespace game
