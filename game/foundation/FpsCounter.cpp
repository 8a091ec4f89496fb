/*
 * A coroutine compares the frame count and real clock with the previous reading and writes the
 * average to the label. Start and enable share the job of launching it, so that one copy runs at a
 * time.
 */
#include "game/foundation/FpsCounter.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

int FpsCounter::RoundFps(uint64_t frames, double seconds) {
    // Avoids dividing by zero. As examples, 121 frames in 2 s give 60 and 123 give 62.
    if (seconds <= 0.0) return 0;
    // std::nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    return static_cast<int>(std::nearbyint(static_cast<double>(frames) / seconds));
}

void FpsCounter::OnStart() {
    started_ = true;
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    StartRoutine(CountFrames());
}

void FpsCounter::OnEnable() {
    // Without the flag, the first enable and OnStart would each start a counter.
    if (started_) StartRoutine(CountFrames());  // the first enable leaves it to OnStart
}

void FpsCounter::OnDisable() {
    StopAllRoutines();
}

engine::Routine FpsCounter::CountFrames() {
    // Fresh baselines on each launch leave disabled time out of the average.
    uint64_t lastFrame = engine::Time::FrameCount();
    double lastTime = engine::Time::RealtimeSinceStartup();
    while (true) {
        co_await engine::Wait(Frequency);
        const uint64_t frame = engine::Time::FrameCount();
        const double now = engine::Time::RealtimeSinceStartup();
        _fps = fmt::format("FPS: {0}", RoundFps(frame - lastFrame, now - lastTime));
        if (engine::TextMesh* label = text.Get()) label->text = _fps;
        lastFrame = frame;
        lastTime = now;
    }
}

REFLECT_COMPONENT(FpsCounter, FIELDS(text, _fps));

}  // namespace game
