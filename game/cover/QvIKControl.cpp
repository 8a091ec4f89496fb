/*
 * Finds the animator once at start, then passes the current settings to ApplyHandIK on every IK
 * pass, so a weight changed through the setters takes effect at the next pass.
 */
#include "game/cover/QvIKControl.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"

namespace game {

void QvIKControl::OnStart() {
    // Replaces any animator assigned in the content.
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void QvIKControl::OnAnimatorIK(int /*layerIndex*/) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // The braces fill the argument by position, so this order must follow the declaration of its
    // fields.
    ApplyHandIK(*animator, {ikActive, usingRightHandIk, &rightHandObj, usingLeftHandIk, &leftHandObj, usingLookIk,
                            lookObj.Get(), lookObjOffset, lookAtWeight});
}

REFLECT_COMPONENT(QvIKControl,
                  FIELDS(_animator, ikActive, usingRightHandIk, rightHandObj, usingLeftHandIk, leftHandObj, usingLookIk,
                         lookObj, lookObjOffset, lookAtWeight, orignalLookAtWeight, usingRightHandFingers,
                         rightHandFingers, usingLeftHandFingers, leftHandFingers),
                  OPERATIONS(SetLookAtWeight, ResetLookAtWeight, SetRightHandPositionWeight, SetRightHandRotationWeight,
                             SetLeftHandPositionWeight, SetLeftHandRotationWeight));

}  // namespace game
