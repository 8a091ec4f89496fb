/*
 * Turns the object by speed times frame time, so the spin does not depend on the frame rate: 100
 * degrees per second over a 0.02 s frame gives 2 degrees.
 */
#include "game/waves/rotationSimple.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void rotationSimple::OnUpdate() {
    if (shouldClockwise) GetTransform().Rotate(engine::math::Up(), rotationSpeed * engine::Time::DeltaTime());
}

REFLECT_COMPONENT(rotationSimple, FIELDS(shouldClockwise, rotationSpeed));

}  // namespace game
