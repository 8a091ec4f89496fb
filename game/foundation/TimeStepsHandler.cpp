/*
 * Writes the step on every physics callback, so a changed `fixedTimeSteps` takes effect at the
 * next one.
 */
#include "game/foundation/TimeStepsHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void TimeStepsHandler::OnPhysicsStep() {
    engine::Time::SetFixedDeltaTime(fixedTimeSteps);
}

REFLECT_COMPONENT(TimeStepsHandler, FIELDS(fixedTimeSteps), RULES(AtLeast(fixedTimeSteps, 0.0001)));

}  // namespace game
