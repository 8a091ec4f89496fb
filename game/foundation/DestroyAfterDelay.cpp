/*
 * Schedules the delayed destruction from two entry points that share one path: the registered
 * operation and, if chosen, enabling.
 */
#include "game/foundation/DestroyAfterDelay.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace game {

void DestroyAfterDelay::DestroyObject() {
    engine::Destroy(Object(), destructionDelay);
}

void DestroyAfterDelay::OnEnable() {
    // With the flag off, enabling schedules nothing and this component waits for a call to
    // DestroyObject.
    if (isSelf) DestroyObject();
}

REFLECT_COMPONENT(DestroyAfterDelay, FIELDS(destructionDelay, isSelf), RULES(AtLeast(destructionDelay, 0)),
                  OPERATIONS(DestroyObject));

}  // namespace game
