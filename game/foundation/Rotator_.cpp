/*
 * Caches the object's own transform at start, replacing any set in content, then turns it each
 * update.
 */
#include "game/foundation/Rotator_.h"

#include "engine/content/Reflect.h"

namespace game {

void Rotator_::OnStart() {
    trans = engine::Ref<engine::Transform>(GetTransform());
}

void Rotator_::OnUpdate() {
    if (engine::Transform* t = trans.Get()) t->Rotate(engine::Vec3(0.0f, 0.0f, speed));
}

REFLECT_COMPONENT(Rotator_, FIELDS(trans, speed));

}  // namespace game
