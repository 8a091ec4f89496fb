/*
 * Deactivates the component's own object through an operation registered for outside callers.
 */
#include "game/foundation/BlackoutHandler.h"

#include "engine/content/Reflect.h"

namespace game {

void BlackoutHandler::InActiveSelf() {
    Object().SetActive(false);
}

REFLECT_COMPONENT(BlackoutHandler, OPERATIONS(InActiveSelf));

}  // namespace game
