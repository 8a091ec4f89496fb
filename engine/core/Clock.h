#pragma once
// The engine's clock: scaled and real time of the current frame and of the physics steps. The frame rules that
// use it (how a frame's delta is capped, how many fixed steps a frame runs) are in Engine.h.

#include <cstdint>

namespace engine {

struct Clock {
    /// Most fixed steps one frame runs. When a frame owes more, the rest of its time is dropped from the accumulator
    /// (it restarts at 0), so a slow frame never makes the next one slower.
    static constexpr int kMaxFixedStepsPerFrame = 8;
    /// The shortest fixed step, in seconds; shorter requests are raised to it (see Time::SetFixedDeltaTime).
    static constexpr float kMinFixedDeltaTime = 0.0001f;

    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;  // scaled delta of this frame (capped at maximumDeltaTime)
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // [>= kMinFixedDeltaTime]
    double fixedTime = 0.0;        // scaled time of the current/last physics step
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;          // -1: platform default
    float maximumDeltaTime = 0.3333f;  // cap on the scaled delta of one frame, applied after the time scale
};

}  // namespace engine
