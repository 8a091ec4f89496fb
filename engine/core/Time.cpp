#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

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
    C().timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    C().fixedDeltaTime = std::max(0.0001f, seconds);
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
