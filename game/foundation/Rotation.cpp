/*
 * Scales the turn by frame time, so the speed holds at any frame rate.
 */
#include "game/foundation/Rotation.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Rotation::OnUpdate() {
    const float step = speedRot * engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    // Each turn acts on the result of the one before, so with several flags set the order affects
    // the orientation.
    if (vecX) t.Rotate(engine::math::Right(), step);
    if (vecY) t.Rotate(engine::math::Up(), step);
    if (vecZ) t.Rotate(engine::math::Forward(), step);
}

REFLECT_COMPONENT(Rotation, FIELDS(speedRot, vecY, vecX, vecZ));

}  // namespace game
