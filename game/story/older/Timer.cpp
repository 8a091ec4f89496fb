#include "game/story/older/Timer.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

std::string Timer::Format(float /*units*/) {
    return "00:00";
}

void Timer::OnWake() {
    Instance = this;
}
void Timer::OnUpdate() {}
void Timer::StartTimer(float /*startTime*/) {}
void Timer::StopTimer() {}
void Timer::PauseTimer() {}
void Timer::ResumeTimer() {}
void Timer::ResetTimer() {}
void Timer::TimerTickMS() {}
void Timer::HideHurry() {}

REFLECT_COMPONENT(Timer,
                  FIELDS(TimerText, HurryText, MaxTime, CurrentTime, CurrentTimeSeconds, formatedTime, Interval,
                         isHurry, isRunning),
                  RULES(Above(Interval, 0.0f)),
                  OPERATIONS(StartTimer, StopTimer, PauseTimer, ResumeTimer, ResetTimer, InitHuury, start, TimerTickMS,
                             HideHurry));

}  // namespace game
