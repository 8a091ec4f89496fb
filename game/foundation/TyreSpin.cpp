/*
 * Scales the turn by frame time: weight 1 at speed 50 over 0.02 s turns 1 degree.
 */
#include "game/foundation/TyreSpin.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void TyreSpin::OnLateUpdate() {
    GetTransform().Rotate(engine::Vec3(x, y, z) * speed * engine::Time::DeltaTime());
}

REFLECT_COMPONENT(TyreSpin, FIELDS(speed, angle, x, y, z));

}  // namespace game
