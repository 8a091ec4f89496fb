/*
 * Applies one on/off state to each filled list entry: off at start, then as SwimmingEffects asks
 * when the character enters or leaves the water.
 */
#include "game/story/PlayerSwimmingAssets.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void PlayerSwimmingAssets::manageSwimmingAssets(bool status) {
    for (const engine::Ref<engine::SceneObject>& piece : swimmingObjects) {
        if (piece) piece->SetActive(status);
    }
}

REFLECT_COMPONENT(PlayerSwimmingAssets, FIELDS(swimmingObjects), OPERATIONS(manageSwimmingAssets));

}  // namespace game
