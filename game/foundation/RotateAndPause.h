#pragma once
// RotateAndPause: a display prop that spins a set number of turns about its local vertical axis, stops facing a set
// angle for a while, and spins again.
//
// A cycle turns exactly `rotationsPerCycle` x 360 degrees: the last step of a cycle is cut to what remains, so the
// prop never overshoots whatever the frame rate. In the frame that completes the turns it stops, its world yaw is
// set to `pauseAtAngle` (pitch and roll kept), and `pauseDuration` seconds later (a delayed call, scaled time) the
// next cycle starts. Defaults: three turns in 6 s, a 2 s pause facing 90 degrees.

#include "engine/core/Component.h"

namespace game {

class RotateAndPause final : public engine::Component {
    SOAK_COMPONENT(RotateAndPause)
public:
    /// Full turns per cycle. [>= 0]
    int rotationsPerCycle = 3;
    /// Degrees per second. [> 0]
    float rotationSpeed = 180.0f;
    /// World yaw held during the pause, degrees.
    float pauseAtAngle = 90.0f;
    /// Seconds of the pause (scaled). [>= 0]
    float pauseDuration = 2.0f;
    /// Degrees turned in the current cycle.
    float totalDegreesRotated = 0.0f;
    /// Degrees of a whole cycle (rotationsPerCycle x 360).
    float targetDegrees = 0.0f;
    bool isRunning = false;

    /// Starts a cycle from zero degrees.
    void StartCycle();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Pause();
};

}  // namespace game
