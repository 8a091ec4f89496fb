/*
 * Passes the character's player number to its animator once, at start.
 */
#include "game/story/older/StartingPoseAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void StartingPoseAnimation::OnStart() {
    // 0 and the default -1 leave the animator's own "PlayerIndex" untouched.
    if (playerIndex <= 0) return;
    if (auto* animator = Object().GetComponentInChildren<engine::Animator>(true)) {
        animator->SetInteger("PlayerIndex", playerIndex);
    }
}

REFLECT_COMPONENT(StartingPoseAnimation, FIELDS(startingPoseEnum, playerIndex));

}  // namespace game
