/*
 * Sets the engine's time scale together with the physics step.
 */
#include "game/cover/TimeManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void TimeManager::OnStart() {
    NormalizeTime();
}

void TimeManager::NormalizeTime() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(kNormalFixedStep);
}

void TimeManager::StopTime() {
    engine::Time::SetTimeScale(0.0f);
}

void TimeManager::SlowDown(float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    // Scaling the step keeps the physics rate per real second: from 0.02 at scale 0.4 it becomes
    // 0.008, still 50 steps.
    engine::Time::SetFixedDeltaTime(engine::Time::FixedDeltaTime() * timeScale);
}

REFLECT_COMPONENT(TimeManager, OPERATIONS(NormalizeTime, StopTime, SlowDown));

}  // namespace game
