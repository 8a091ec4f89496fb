#pragma once
// Game time. The driver steps frames with a real delta (headless: a fixed 1/60 s); scaled time is real time times
// the time scale. At time scale 0 updates still run (with a zero delta) while physics, scaled waits, delayed calls
// and scaled tweens stand still.

#include <cstdint>

namespace engine {

/// Static view of the current engine's clock, for game code.
class Time {
public:
    static float DeltaTime();  ///< Scaled seconds of this frame (the fixed step inside OnPhysicsStep).
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  ///< Negative values are clamped to 0.
    static float FixedDeltaTime();
    /// Takes effect from the next step, also when called inside a step. [>= Clock::kMinFixedDeltaTime s] A shorter
    /// step is raised to the limit and an infinite or NaN one is ignored, each with a warning.
    static void SetFixedDeltaTime(float seconds);
    static double TimeSinceStart();  ///< Scaled seconds since start ("time").
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
