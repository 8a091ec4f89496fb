/*
 * Shows the object of the selected character on each enable, after hiding the whole list so that
 * an earlier choice does not stay visible.
 */
#include "game/story/StairAnimation.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/GameSettings.h"

namespace game {

void StairAnimation::OnEnable() {
    // Ids count from 1: id 3 gives index 2, while id 0 gives -1 and leaves everything hidden.
    const int index = GameSettings::SelectedPlayerId() - 1;
    engine::Log::Info("{}pid", index);
    for (const engine::Ref<engine::SceneObject>& animation : animations) {
        if (animation) animation->SetActive(false);
    }
    if (index < 0 || index >= static_cast<int>(animations.size()) || !animations[index]) {
        engine::Log::Warning("StairAnimation on {}: no animation for character index {}", Object().Path(), index);
        return;
    }
    animations[index]->SetActive(true);
}

REFLECT_COMPONENT(StairAnimation, FIELDS(animations));

}  // namespace game
