/*
 * Switches the object's own Animator on or off through two reflected operations. Both go through
 * OwnAnimator, which repeats the lookup while the reference is empty, so they also work before
 * OnStart has run.
 */
#include "game/fighters/AgentField.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void AgentField::OnStart() {
    animator_ = GetComponent<engine::Animator>();
}

engine::Animator* AgentField::OwnAnimator() {
    if (!animator_) animator_ = GetComponent<engine::Animator>();
    // Logged on every failed call; the null result then makes the caller do nothing.
    if (!animator_) engine::Log::Warning("AgentField on {}: no Animator on the object", Object().Path());
    return animator_.Get();
}

void AgentField::EnableAnimator() {
    if (engine::Animator* animator = OwnAnimator()) animator->SetEnabled(true);
}

void AgentField::DisableAnimator() {
    if (engine::Animator* animator = OwnAnimator()) animator->SetEnabled(false);
}

REFLECT_COMPONENT(AgentField, OPERATIONS(EnableAnimator, DisableAnimator, EnableBehaviour, DisableBehaviour));

}  // namespace game
