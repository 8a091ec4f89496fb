/*
 * Applies a fixed turn in each update while a flag is set; the flag can come from content, the
 * start option or the two operations.
 */
#include "game/foundation/FanRotate.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

void FanRotate::StartRotation() {
    canRotate = true;
}
void FanRotate::StopRotation() {
    canRotate = false;
}

void FanRotate::OnStart() {
    // Only ever switches on, so a canRotate already set in content is kept.
    if (startRotationOnStart) canRotate = true;
}

void FanRotate::OnUpdate() {
    if (canRotate) GetTransform().Rotate(engine::Vec3(x, y, z));
}

REFLECT_COMPONENT(FanRotate, FIELDS(x, y, z, startRotationOnStart, canRotate), OPERATIONS(StartRotation, StopRotation));

}  // namespace game
