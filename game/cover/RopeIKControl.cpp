/*
 * Feeds hand and look targets to the animator during its IK pass. The animator is fetched once at
 * start; the pass then bundles the current field values and leaves the work to ApplyHandIK.
 */
#include "game/cover/RopeIKControl.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"

namespace game {

void RopeIKControl::OnStart() {
    _animator = GetComponent<engine::Animator>();
}

void RopeIKControl::OnAnimatorIK(int /*layerIndex*/) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // Built anew on each pass, so a weight changed through the setters counts from the next pass.
    // The zero vector fills the look offset.
    ApplyHandIK(*animator, {ikActive, usingRightHandIk, &rightHandObj, usingLeftHandIk, &leftHandObj, usingLookIk,
                            lookObj.Get(), engine::Vec3(0.0f), lookAtWeight});
}

REFLECT_COMPONENT(RopeIKControl,
                  FIELDS(_animator, ikActive, usingRightHandIk, rightHandObj, usingLeftHandIk, leftHandObj, usingLookIk,
                         lookObj, lookAtWeight, usingRightHandFingers, rightHandFingers, usingLeftHandFingers,
                         leftHandFingers),
                  OPERATIONS(SetLookAtWeight, SetRightHandPositionWeight, SetRightHandRotationWeight,
                             SetLeftHandPositionWeight, SetLeftHandRotationWeight));

}  // namespace game
