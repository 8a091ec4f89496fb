#pragma once
// The engine's clock: scaled and real time of the current frame and of the physics steps.

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;  // scaled delta of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;  // scaled time of the current/last physics step
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;          // -1: platform default
    float maximumDeltaTime = 0.3333f;  // scaled delta per frame is capped (keeps physics from spiralling)
};

}  // namespace engine
