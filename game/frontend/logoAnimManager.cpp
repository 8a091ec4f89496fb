/*
 * Each enabling fetches the animator again, and the two operations only flip one bool on it;
 * without an animator they do nothing.
 */
#include "game/frontend/logoAnimManager.h"

#include "engine/content/Reflect.h"

namespace game {

void logoAnimManager::OnEnable() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void logoAnimManager::ReverseAnimation() {
    if (animator) animator->SetBool("IsReversed", true);
}

void logoAnimManager::NormalAnimation() {
    if (animator) animator->SetBool("IsReversed", false);
}

REFLECT_COMPONENT(logoAnimManager, OPERATIONS(ReverseAnimation, NormalAnimation));

}  // namespace game
