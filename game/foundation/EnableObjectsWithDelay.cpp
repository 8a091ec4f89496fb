/*
 * Starts a routine on each enable that walks the list and pauses between activations. With three
 * objects and 0.2 s, the third appears about 0.4 s after the first.
 */
#include "game/foundation/EnableObjectsWithDelay.h"

#include "engine/content/Reflect.h"

namespace game {

void EnableObjectsWithDelay::OnEnable() {
    StartRoutine(EnableInTurn());
}

engine::Routine EnableObjectsWithDelay::EnableInTurn() {
    // Uses an index and reads the size again each turn, so the list may change during a wait.
    for (std::size_t i = 0; i < objectsToEnable.size(); ++i) {
        const engine::Ref<engine::SceneObject> object = objectsToEnable[i];
        if (!object) continue;
        object->SetActive(true);
        co_await engine::Wait(delayBetweenEach);
    }
}

REFLECT_COMPONENT(EnableObjectsWithDelay, FIELDS(objectsToEnable, delayBetweenEach),
                  RULES(AtLeast(delayBetweenEach, 0)));

}  // namespace game
