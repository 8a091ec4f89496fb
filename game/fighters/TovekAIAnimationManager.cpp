/*
 * Filters animation requests twice before a cross-fade starts: against the last remembered name,
 * then against the states in layer 0.
 */
#include "game/fighters/TovekAIAnimationManager.h"

#include "engine/anim/Animator.h"
#include "game/fighters/TovekAI.h"

namespace game::TovekAISpace {

AnimationManager::AnimationManager(engine::Animator* animator, TovekAI* owner) : anim(animator), tovekAI(owner) {}

void AnimationManager::Play(std::string_view state, float time, bool overplay) {
    // Without this exit, per-frame callers would restart the fade every frame.
    if (state == currentState) return;
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    if (CheckAnimExists(state)) {
        animator->SetEnabled(true);
        animator->CrossFadeInFixedTime(state, time, 0);
        // Stored only once a fade starts, so a request that failed is tried again on the next
        // call.
        currentState = overplay ? std::string() : std::string(state);
        return;
    }
    animator->SetEnabled(!state.empty());
}

bool AnimationManager::CheckAnimExists(std::string_view animName) const {
    const engine::Animator* animator = anim.Get();
    return animator && !animName.empty() && animator->HasState(0, animName);
}

}  // namespace game::TovekAISpace
