/*
 * A repeating call lowers `CurrentTime`, while the frame update reads it to refresh the text and
 * the hurry notice. Starting, pausing and resuming book or cancel that call, and `isRunning` keeps
 * a resume from booking it twice.
 */
#include "game/story/older/Timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"

namespace game {

// The last tick can overshoot, so negatives are clamped: 3 units less a tick of 7 is -4, shown as
// 00:00. 3,725 units give 01:02.
std::string Timer::Format(float units) {
    // The units are read as seconds: the whole hours and the minutes past them.
    const long long seconds = static_cast<long long>(std::floor(std::max(units, 0.0f)));
    return fmt::format("{:02}:{:02}", seconds / 3600, (seconds / 60) % 60);
}

void Timer::OnWake() {
    Instance = this;
    if (HurryText) HurryText->SetActive(false);
    // Clears a running flag loaded with the scene, which would otherwise make ResumeTimer refuse.
    StopTimer();
}

float Timer::TickSeconds() const {
    return Interval / kUnitsPerSecond;
}

void Timer::StartTimer(float startTime) {
    // Without this a restart would leave two series of ticks and the time would fall twice as
    // fast.
    CancelInvoke(&Timer::TimerTickMS);
    InvokeRepeating(&Timer::TimerTickMS, TickSeconds(), TickSeconds());
    isRunning = true;
    CurrentTime = startTime;
    if (TimerText) TimerText->Object().SetActive(true);
}

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    if (CurrentTime > 0.0f) return;
    // The running flag stays set: nothing resumes a countdown that has run out.
    CancelInvoke(&Timer::TimerTickMS);
    if (GameplaySceneButtonsHandler* buttons = GameplaySceneButtonsHandler::Instance.Get())
        buttons->TimesUp();
    else
        engine::Log::Error("Timer: time is up but no GameplaySceneButtonsHandler ends the level");
}

void Timer::OnUpdate() {
    CurrentTimeSeconds = CurrentTime / kUnitsPerSecond;
    // 700 is inside the band, 650 is not. By the time the notice hides, a running countdown has
    // lost about 300 units, far more than the 50 of the band, so it does not show again.
    if (CurrentTime > kHurryFrom && CurrentTime <= kHurryTo && !isHurry) {
        if (HurryText) HurryText->SetActive(true);
        isHurry = true;
        Invoke(&Timer::HideHurry, kHurrySeconds);
    } else if (CurrentTime > kHurryTo && isHurry) {
        // The time was raised above the band while the notice showed. The booked hide is dropped
        // so that it cannot cut a later notice short.
        CancelInvoke(&Timer::HideHurry);
        HideHurry();
    }
    formatedTime = Format(CurrentTime);
    if (TimerText) TimerText->text = formatedTime;
}

void Timer::HideHurry() {
    if (HurryText) HurryText->SetActive(false);
    isHurry = false;
}

void Timer::StopTimer() {
    PauseTimer();
}

void Timer::PauseTimer() {
    if (!isRunning) return;
    isRunning = false;
    CancelInvoke(&Timer::TimerTickMS);
}

void Timer::ResumeTimer() {
    // The time is checked as well as the flag, because pausing after the countdown has run out
    // clears the flag.
    if (isRunning || CurrentTime <= 0.0f) return;
    InvokeRepeating(&Timer::TimerTickMS, TickSeconds(), TickSeconds());
    isRunning = true;
}

void Timer::ResetTimer() {
    // Changes the value alone; ticks go on or stay paused as they were.
    CurrentTime = MaxTime;
}

REFLECT_COMPONENT(Timer,
                  FIELDS(TimerText, HurryText, MaxTime, CurrentTime, CurrentTimeSeconds, formatedTime, Interval,
                         isHurry, isRunning),
                  RULES(Above(Interval, 0.0f)),
                  OPERATIONS(StartTimer, StopTimer, PauseTimer, ResumeTimer, ResetTimer, InitHuury, start, TimerTickMS,
                             HideHurry));

}  // namespace game
