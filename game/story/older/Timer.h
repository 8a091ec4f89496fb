#pragma once
// Timer: the countdown of the older story levels. It counts units of 1/60 s: a repeating delayed call
// ("TimerTickMS") takes `Interval` units every `Interval`/60 s, so the time falls by 60 units per second of game
// time. The text reads the units as seconds and shows them as "{hours}:{minutes}", which is minutes and seconds of
// play (5,400 units show 01:30). A hurry text shows for 5 s once the time is between 650 and 700 units. At 0 the
// ticks stop and the level times up.
//
// A countdown paused by a tutorial (HelpManager::StartTutorial) resumes when that help screen is closed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class Timer final : public engine::Component {
    SOAK_COMPONENT(Timer)
public:
    static inline engine::Ref<Timer> Instance;

    static constexpr float kUnitsPerSecond = 60.0f;
    static constexpr float kHurryFrom = 650.0f;
    static constexpr float kHurryTo = 700.0f;
    static constexpr float kHurrySeconds = 5.0f;

    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::SceneObject> HurryText;
    float MaxTime = 0.0f;
    float CurrentTime = 0.0f;
    float CurrentTimeSeconds = 0.0f;
    std::string formatedTime;
    /// Units per tick; a tick comes every Interval / 60 s. [> 0]
    float Interval = 7.0f;
    bool isHurry = false;
    bool isRunning = false;

    /// "{0:D2}:{1:D2}" of `units` read as seconds: its whole hours and minutes.
    static std::string Format(float units);

    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();
    void ResetTimer();
    void InitHuury() { isHurry = false; }
    void start() {}

    // ---- Delayed calls (by name) ----
    void TimerTickMS();
    void HideHurry();

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    float TickSeconds() const;
};

}  // namespace game
