/*
 * Turns the kid every frame and picks the pose number its animator shows. isRotating links the
 * two: while it is set, OnUpdate turns the kid and setDefaultAnimation is ignored.
 */
#include "game/story/older/OpponentRotator.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/story/older/OlderKidParts.h"
#include "game/story/older/OpponentHealthManager.h"

namespace game {

void OpponentRotator::OnStart() {
    if (opponentHealthManager) return;
    OpponentHealthManager* health = GetComponentInParent<OpponentHealthManager>();
    // Reached only when no ancestor has a manager; the whole tree under the root is searched then.
    if (!health) health = GetTransform().Root().Object().GetComponentInChildren<OpponentHealthManager>(true);
    opponentHealthManager = engine::Ref<OpponentHealthManager>(health);
}

void OpponentRotator::OnUpdate() {
    if (!isRotating) return;
    const OpponentHealthManager* health = opponentHealthManager.Get();
    // A kid without a health manager counts as alive and keeps turning.
    if (health && health->currentHitPoints <= 0.0f) return;
    // At 100 degrees per second, a frame of 0.02 s turns it by 2 degrees.
    GetTransform().Rotate(engine::math::Up(), rotatingSpeed * engine::Time::DeltaTime());
}

void OpponentRotator::manageRotating(bool rotating) {
    isRotating = rotating;
    // Stopping leaves the pose at 0; another pose has to be set after the stop, not before it.
    if (rotating) SetDefaultAnimationParameter(0);
}

void OpponentRotator::alertOpponent() {
    SetDefaultAnimationParameter(0);
}

void OpponentRotator::setDefaultAnimation(int animation) {
    if (!isRotating) SetDefaultAnimationParameter(animation);
}

void OpponentRotator::SetDefaultAnimationParameter(int animation) {
    if (engine::Animator* animator = olderkid::KidAnimator(GetTransform())) {
        animator->SetInteger("DefaultAnimation", animation);
    }
}

REFLECT_COMPONENT(OpponentRotator, FIELDS(isRotating, rotatingSpeed, opponentHealthManager),
                  OPERATIONS(manageRotating, alertOpponent, setDefaultAnimation, startRotation));

}  // namespace game
