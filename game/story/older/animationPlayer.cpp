/*
 * Watches a navigation agent and tells the animator when it is near its destination; the walking
 * itself is ordered elsewhere.
 */
#include "game/story/older/animationPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

void animationPlayer::OnStart() {
    // References set in the scene win; the search fills in empty ones.
    if (!animator) animator = engine::Ref<engine::Animator>(Object().GetComponentInChildren<engine::Animator>(true));
    if (!agent) agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
}

void animationPlayer::OnUpdate() {
    engine::NavMeshAgent* walker = agent.Get();
    engine::Animator* body = animator.Get();
    if (!walker || !body || !walker->IsActiveAndEnabled()) return;
    // This is the straight-line distance, height included, not the length of path left to walk.
    if (engine::math::Distance(walker->GetTransform().Position(), walker->Destination()) < kArrivedDistance) {
        body->SetTrigger("idle");
    }
}

REFLECT_COMPONENT(animationPlayer, FIELDS(animator, agent));

}  // namespace game
