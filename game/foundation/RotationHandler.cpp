/*
 * Applies all three axes as one Euler turn per frame, scaled by frame time; a zero `movingSpeed`
 * holds the object still.
 */
#include "game/foundation/RotationHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotationHandler::OnUpdate() {
    GetTransform().Rotate(movementAxis * movingSpeed * engine::Time::DeltaTime());
}

REFLECT_COMPONENT(RotationHandler, FIELDS(movementAxis, movingSpeed));

}  // namespace game
