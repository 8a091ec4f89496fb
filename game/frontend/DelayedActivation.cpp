/*
 * Hides a list of objects, then reveals them one by one from a routine started on enabling.
 */
#include "game/frontend/DelayedActivation.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void DelayedActivation::OnEnable() {
    // In first-time-only mode the flag is cleared before the routine starts, so later enablings
    // return early.
    if (!shouldEnableEveryTime) {
        if (!firstActivation) return;
        firstActivation = false;
    }
    StartRoutine(ActivateInTurn());
}

engine::Routine DelayedActivation::ActivateInTurn() {
    for (const engine::Ref<engine::SceneObject>& object : objectsToActivate) {
        if (object) object->SetActive(false);
    }
    co_await engine::Wait(activationDelay);
    // Indexing rereads the list after each wait, so a change to it in between cannot leave a stale
    // iterator.
    for (size_t i = 0; i < objectsToActivate.size(); ++i) {
        engine::SceneObject* object = objectsToActivate[i].Get();
        if (!object) continue;
        object->SetActive(true);
        co_await engine::Wait(delayBetweenActivation);
    }
}

REFLECT_COMPONENT(DelayedActivation,
                  FIELDS(objectsToActivate, delayBetweenActivation, activationDelay, shouldEnableEveryTime,
                         firstActivation),
                  RULES(AtLeast(delayBetweenActivation, 0.0f), AtLeast(activationDelay, 0.0f)));

}  // namespace game
