/*
 * Both operations go through one helper that writes a fixed isTrigger value, so repeating a call
 * changes nothing.
 */
#include "game/story/TriggerOn.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

namespace {

// Colliders of other shapes on the object keep their setting.
void SetTriggers(engine::SceneObject& object, bool trigger) {
    for (engine::BoxCollider* box : object.GetComponents<engine::BoxCollider>()) box->isTrigger = trigger;
}

}  // namespace

void TriggerOn::SwitchOnTrigger() {
    SetTriggers(Object(), true);
}

void TriggerOn::SwitchOffTrigger() {
    SetTriggers(Object(), false);
}

REFLECT_COMPONENT(TriggerOn, OPERATIONS(SwitchOnTrigger, SwitchOffTrigger));

}  // namespace game
