/*
 * Alternates between turning and pausing, with `isRunning` as the switch. OnUpdate adds up the
 * degrees until the target is met, then Pause schedules StartCycle, which resets the total and
 * turns the switch back on.
 */
#include "game/foundation/RotateAndPause.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateAndPause::StartCycle() {
    CancelInvoke(&RotateAndPause::StartCycle);  // a cycle started by hand during a pause replaces the pending one
    totalDegreesRotated = 0.0f;
    targetDegrees = static_cast<float>(rotationsPerCycle) * 360.0f;
    isRunning = true;
}

void RotateAndPause::OnStart() {
    StartCycle();
}

void RotateAndPause::OnUpdate() {
    if (!isRunning) return;
    if (totalDegreesRotated < targetDegrees) {
        // At 180 degrees per second a 0.05 s frame turns 9 degrees; with only 4 left, it turns 4.
        const float step = std::min(rotationSpeed * engine::Time::DeltaTime(), targetDegrees - totalDegreesRotated);
        GetTransform().Rotate(engine::math::Up(), step);
        totalDegreesRotated += step;
    }
    // Tested after the step so the finishing frame also pauses. With zero turns the target is 0,
    // so the first update pauses at once.
    if (totalDegreesRotated >= targetDegrees) Pause();
}

void RotateAndPause::Pause() {
    // Stops later updates from pausing again and scheduling another cycle every frame.
    isRunning = false;
    engine::Transform& t = GetTransform();
    const engine::Vec3 angles = t.EulerAngles();
    t.SetEulerAngles({angles.x, pauseAtAngle, angles.z});
    Invoke(&RotateAndPause::StartCycle, pauseDuration);
}

REFLECT_COMPONENT(RotateAndPause,
                  FIELDS(rotationsPerCycle, rotationSpeed, pauseAtAngle, pauseDuration, totalDegreesRotated,
                         targetDegrees, isRunning),
                  RULES(AtLeast(rotationsPerCycle, 0), Above(rotationSpeed, 0), AtLeast(pauseDuration, 0)),
                  OPERATIONS(StartCycle));

}  // namespace game
