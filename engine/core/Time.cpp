/*
 * Serves game code the clock of whichever engine is current, looked up anew on each call, so
 * nothing is kept here between calls. Reads hand back clock fields unchanged; setting the time
 * scale or the fixed step first brings the value into range.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Clock& C() {
    return Engine::Current().GetClock();
}
}  // namespace

float Time::DeltaTime() {
    return C().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::TimeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The argument order matters: max returns its first argument when the comparison fails, so a
    // NaN scale becomes 0, just as -0.5 does.
    C().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    Clock& clock = C();
    // Must come before the range check: a NaN compares false with the minimum and would otherwise
    // reach the clock.
    if (!std::isfinite(seconds)) {
        Log::Warning("Fixed time step {} s is not a finite number; keeping {} s", seconds, clock.fixedDeltaTime);
        return;
    }
    if (seconds < Clock::kMinFixedDeltaTime) {
        // Not warned again while the step stays at the limit: some callers set it at every physics step.
        if (clock.fixedDeltaTime != Clock::kMinFixedDeltaTime)
            Log::Warning("Fixed time step {} s is below the shortest step; using {} s", seconds,
                         Clock::kMinFixedDeltaTime);
        seconds = Clock::kMinFixedDeltaTime;
    }
    clock.fixedDeltaTime = seconds;
}
double Time::TimeSinceStart() {
    return C().time;
}
double Time::UnscaledTime() {
    return C().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return C().realtimeSinceStartup;
}
uint64_t Time::FrameCount() {
    return C().frameCount;
}
int Time::TargetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

}  // namespace engine
