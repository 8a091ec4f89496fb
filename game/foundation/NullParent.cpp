/*
 * Reparents the object to null on enabling; the true argument is what keeps its world placement
 * through the change.
 */
#include "game/foundation/NullParent.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void NullParent::SetParentNull() {
    Object().SetParent(nullptr, true);
}

void NullParent::OnEnable() {
    SetParentNull();
}

REFLECT_COMPONENT(NullParent, OPERATIONS(SetParentNull));

}  // namespace game
