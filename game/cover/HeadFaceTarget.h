#pragma once
// HeadFaceTarget: turns a character's head and eyes toward the face target (HeadFaceTargetTransform), with an extra
// smoothed head tilt copied from the target's own orientation. The player's face-look switch in cover idle.
//
// Facing eases `currentWeight` toward 1 (or 0) by clamp(dt x smoothSpeed) of the distance each frame. In the IK pass
// it sets the look-at (weight currentWeight, body 0, head headWeight x weight, eyes eyesWeight x weight) at the
// target. After the frame the head bone's local rotation is its animated one times `currentTiltRotation`, which
// eases toward the target's local Euler angles (each in (-180, 180], roll mirrored, times its influence) blended
// from the identity by the weight; once not facing and the weight under 0.01, toward the identity.
//
// The target comes from OnTargetChanged while enabled, and, when enabled after the target was announced, from the
// target's `Instance`. The T key toggles facing (development shortcut).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/cover/IFaceLookController.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class HeadFaceTarget final : public engine::Component, public IFaceLookController {
    SOAK_COMPONENT(HeadFaceTarget)
public:
    float headWeight = 1.0f;
    float eyesWeight = 0.5f;
    float smoothSpeed = 5.0f;
    float pitchInfluence = 1.0f;
    float yawInfluence = 1.0f;
    float rollInfluence = 1.0f;
    float tiltSmoothSpeed = 5.0f;
    /// Sibling, found when it starts.
    engine::Ref<engine::Animator> animator;
    /// The announced face target.
    engine::Ref<engine::Transform> target;
    /// The humanoid head bone, found when it starts.
    engine::Ref<engine::Transform> headBone;
    bool isFacingCamera = false;
    /// 0..1.
    float currentWeight = 0.0f;
    engine::Quat currentTiltRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void FaceLookAtCamera() override { isFacingCamera = true; }
    void StopLookAtCamera() override { isFacingCamera = false; }
    void SetFacing(bool facing) { isFacingCamera = facing; }
    void Toggle() { isFacingCamera = !isFacingCamera; }
    void UpdateTarget(engine::Transform* newTarget) { target = newTarget; }

    /// The tilt the target's orientation asks for at full weight.
    engine::Quat TiltGoal() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    /// The head's rotation before our tilt, and what we last wrote: a pose nobody re-animated is not tilted twice.
    engine::Quat animatedHeadRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quat writtenHeadRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool wroteHead_ = false;
};

}  // namespace game
