/*
 * Turns one HandIKPass into goals on the animator: it either releases both hands and the look-at,
 * or sends each hand in use through Reach, which copies the goal object's pose and the record's
 * weights. Nothing is remembered between calls, so a moved goal object counts only once the pass
 * is applied again.
 */
#include "game/cover/HandIK.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

void Release(engine::Animator& animator, engine::AvatarIKGoal goal) {
    animator.SetIKPositionWeight(goal, 0.0f);
    animator.SetIKRotationWeight(goal, 0.0f);
}

void Reach(engine::Animator& animator, engine::AvatarIKGoal goal, const CommonIKStr& record) {
    const engine::Transform* to = record.associatedObj.Get();
    // Without a goal object the hand keeps the weights it had; nothing is released here.
    if (!to) return;
    animator.SetIKPositionWeight(goal, record.positionWeight);
    animator.SetIKRotationWeight(goal, record.rotationWeight);
    animator.SetIKPosition(goal, to->Position());
    animator.SetIKRotation(goal, to->Rotation());
}

}  // namespace

void ApplyHandIK(engine::Animator& animator, const HandIKPass& pass) {
    if (!pass.ikActive) {
        Release(animator, engine::AvatarIKGoal::RightHand);
        Release(animator, engine::AvatarIKGoal::LeftHand);
        animator.SetLookAtWeight(0.0f);
        return;
    }
    // A look goal that is off or unset leaves the look-at weight alone.
    if (pass.usingLookIk && pass.look) {
        animator.SetLookAtWeight(pass.lookAtWeight);
        animator.SetLookAtPosition(pass.look->Position() + pass.lookOffset);
    }
    if (pass.usingRightHandIk && pass.rightHand) Reach(animator, engine::AvatarIKGoal::RightHand, *pass.rightHand);
    if (pass.usingLeftHandIk && pass.leftHand) Reach(animator, engine::AvatarIKGoal::LeftHand, *pass.leftHand);
}

REFLECT_RECORD(CommonIKStr, FIELDS(associatedObj, positionWeight, rotationWeight));
REFLECT_RECORD(HandFingersStr, FIELDS(thumb, indexFinger, middleFinger, thirdFinger, littleFinger));

}  // namespace game
