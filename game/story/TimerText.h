#pragma once
// TimerText: a standalone countdown label in the story countdown's format ("mm:ss" of the time left + 1 s). It
// starts with the component and ends nothing: at 0 it logs "Time has run out!" and stops.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class TimerText final : public engine::Component {
    SOAK_COMPONENT(TimerText)
public:
    float timeRemaining = 10.0f;
    bool timerIsRunning = false;
    engine::Ref<engine::Text> timeText;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
