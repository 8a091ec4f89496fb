/*
 * Takes frame time off a float and passes the rest to a label until nothing is left.
 */
#include "game/story/TimerText.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/story/LevelManagerStory.h"

namespace game {

void TimerText::OnStart() {
    timerIsRunning = true;
}

void TimerText::OnUpdate() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0.0f) {
        timeRemaining -= engine::Time::DeltaTime();
        // The last write can be slightly negative: 0.01 s left minus a 0.02 s frame passes -0.01.
        if (timeText) timeText->text = LevelManagerStory::FormatTime(timeRemaining);
        return;
    }
    engine::Log::Info("Time has run out!");
    timeRemaining = 0.0f;
    timerIsRunning = false;
}

REFLECT_COMPONENT(TimerText, FIELDS(timeRemaining, timeText));

}  // namespace game
