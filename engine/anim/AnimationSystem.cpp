/*
 * Steps the registered animators, then the legacy clip players, once per OnAnimate. Add only
 * appends a handle; each frame walks the handles by index, skips those that are dead, being
 * destroyed or inactive, and advances the rest. Dead handles are erased after both loops, so
 * indices stay valid while callbacks run.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

void AnimationSystem::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}
void AnimationSystem::Add(Animation& animation) {
    animations_.emplace_back(&animation);
}

std::size_t AnimationSystem::AnimatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return a.IsAlive(); }));
}

void AnimationSystem::OnAnimate() {
    const Clock& clock = engine_.GetClock();
    // Index loops: a callback may wake new animators (they join from the next frame).
    const std::size_t animatorCount = animators_.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        // Looked up afresh each turn, since a callback may destroy a later animator or make the
        // vector grow and move.
        Animator* a = animators_[i].Get();
        if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    const std::size_t animationCount = animations_.size();
    for (std::size_t i = 0; i < animationCount; ++i) {
        Animation* a = animations_[i].Get();
        if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
        a->Advance(clock.deltaTime);
    }
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    std::erase_if(animations_, [](const Ref<Animation>& a) { return !a; });
}

}  // namespace engine
