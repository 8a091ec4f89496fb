/*
 * Runs the face look in three stages that share `currentWeight`: the update eases it, the IK
 * callback feeds it to the animator's look-at, and the late update uses it to blend a tilt onto
 * the head bone. The target arrives through an event or from the announced instance. Without one
 * neither look-at nor tilt is written, though the weight still eases.
 */
#include "game/cover/HeadFaceTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"
#include "game/cover/HeadFaceTargetTransform.h"

namespace game {

void HeadFaceTarget::OnEnable() {
    HeadFaceTargetTransform::OnTargetChanged.Add(this, &HeadFaceTarget::UpdateTarget);
    // Announced before we listened: take the standing target, or this follower would never turn.
    HeadFaceTargetTransform* announced = HeadFaceTargetTransform::Instance.Get();
    // Instance is set on waking and may be disabled or inactive by now, so both are checked before
    // its transform is taken.
    if (announced && announced->Enabled() && announced->Object().ActiveInHierarchy()) {
        target = &announced->GetTransform();
    }
}

void HeadFaceTarget::OnDisable() {
    HeadFaceTargetTransform::OnTargetChanged.Remove(this, &HeadFaceTarget::UpdateTarget);
}

void HeadFaceTarget::OnStart() {
    animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) headBone = a->GetBoneTransform(engine::HumanBodyBones::Head);
}

void HeadFaceTarget::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::T)) Toggle();
    const float goal = isFacingCamera ? 1.0f : 0.0f;
    // At 60 frames per second and speed 5 the step is about 0.083. The clamp keeps a long frame,
    // where 0.5 s would give 2.5, from overshooting the goal.
    const float step = std::clamp(engine::Time::DeltaTime() * smoothSpeed, 0.0f, 1.0f);
    currentWeight += (goal - currentWeight) * step;
}

void HeadFaceTarget::OnAnimatorIK(int /*layerIndex*/) {
    engine::Animator* a = animator.Get();
    const engine::Transform* t = target.Get();
    if (!a || !t) return;
    a->SetLookAtWeight(currentWeight, 0.0f, headWeight * currentWeight, eyesWeight * currentWeight);
    a->SetLookAtPosition(t->Position());
}

engine::Quat HeadFaceTarget::TiltGoal() const {
    const engine::Transform* t = target.Get();
    if (!t) return engine::math::Identity();
    const engine::Vec3 e = t->LocalEulerAngles();
    // An angle of 350 wraps to -10, so an influence of 0.5 gives -5 and not 175.
    const float pitch = engine::math::WrapAngle180(e.x);
    const float yaw = engine::math::WrapAngle180(e.y);
    const float roll = engine::math::WrapAngle180(e.z);
    return engine::math::Euler(pitch * pitchInfluence, yaw * yawInfluence, -roll * rollInfluence);
}

void HeadFaceTarget::OnLateUpdate() {
    engine::Transform* head = headBone.Get();
    if (!head || !target) return;
    const bool tilting = isFacingCamera || currentWeight > 0.01f;
    const engine::Quat goal = tilting ? TiltGoal() : engine::math::Identity();
    const engine::Quat blended = engine::math::Slerp(engine::math::Identity(), goal, currentWeight);
    currentTiltRotation =
        engine::math::Slerp(currentTiltRotation, blended, engine::Time::DeltaTime() * tiltSmoothSpeed);

    const engine::Quat current = head->LocalRotation();
    // A quaternion and its negative are the same rotation, hence the absolute dot product. If the
    // bone still holds our last write, the stored animated pose stays the base; otherwise the tilt
    // would pile up frame by frame.
    const bool untouched = wroteHead_ && std::abs(glm::dot(current, writtenHeadRotation_)) > 1.0f - 1e-6f;
    if (!untouched) animatedHeadRotation_ = current;
    // Multiplied on the right, so the tilt turns about the animated head's own axes.
    writtenHeadRotation_ = animatedHeadRotation_ * currentTiltRotation;
    head->SetLocalRotation(writtenHeadRotation_);
    wroteHead_ = true;
}

REFLECT_COMPONENT(HeadFaceTarget,
                  FIELDS(headWeight, eyesWeight, smoothSpeed, pitchInfluence, yawInfluence, rollInfluence,
                         tiltSmoothSpeed, animator, target, headBone, isFacingCamera, currentWeight),
                  OPERATIONS(FaceLookAtCamera, StopLookAtCamera, SetFacing, Toggle));

}  // namespace game
