/*
 * Assigns the angles rather than adding them, so repeated calls leave the objects at the same
 * local rotation.
 */
#include "game/foundation/RotoatorHelper.h"

#include "engine/content/Reflect.h"

namespace game {

void RotoatorHelper::RotateObjects() {
    for (const engine::Ref<engine::Transform>& t : rotateObjects)
        if (engine::Transform* transform = t.Get()) transform->SetLocalEulerAngles(rotateTo);
}

REFLECT_COMPONENT(RotoatorHelper, FIELDS(rotateObjects, rotateTo), OPERATIONS(RotateObjects));

}  // namespace game
