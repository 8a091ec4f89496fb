/*
 * Clears the parent once at start, with the flag that keeps the world placement.
 */
#include "game/foundation/UnrootIt.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void UnrootIt::OnStart() {
    Object().SetParent(nullptr, true);
}

REFLECT_COMPONENT(UnrootIt);

}  // namespace game
