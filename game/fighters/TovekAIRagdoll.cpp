// TovekAI: the death animation or ragdoll, the ragdoll switch and the delayed destruction.
//
// The ragdoll is every collider below the fighter but those on its own object (the capsule). While it is off the
// bone colliders are triggers with kinematic bodies, so they neither collide nor fall; on, the capsule and the
// animator are off and the bones are solid, dynamic bodies.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/TovekAIRagdollData.h"

namespace game {

namespace {

// Null when the collider's object has no body, so callers test the result.
engine::Rigidbody* BodyOf(engine::Collider& collider) {
    return collider.Object().GetComponent<engine::Rigidbody>();
}

}  // namespace

void TovekAI::RagdollOrDeathAnim() {
    if (!useRagdoll) {
        // The animation is skipped for an inactive object and whenever knockOutRegister is not 0.
        if (Object().ActiveInHierarchy() && knockOutRegister == 0) animManager.Play(deathAnim, deathAnimT);
        return;
    }
    // EnableRagdoll only walks this list, so it has to be filled beforehand. A list already filled
    // is reused.
    if (ragdollColliders_.empty()) CollectRagdollColliders();
    EnableRagdoll();
    if (useNaturalVelocity || !hipBone) return;
    engine::Rigidbody* hip = hipBone->Object().GetComponent<engine::Rigidbody>();
    if (!hip) {
        engine::Log::Warning("The set hip bone doesn't have a Rigidbody component. No force will be applied.");
        return;
    }
    // Comes after EnableRagdoll because a kinematic body does not respond to forces. The force is
    // given in the fighter's own axes: (0, 0, 10) pushes along its forward direction, whichever
    // way it faces. As an impulse it is applied once and divided by mass, so 10 on a body of 5
    // adds a speed of 2.
    hip->AddForce(GetTransform().TransformDirection(deathRagdollForce), engine::ForceMode::Impulse);
}

void TovekAI::DestroyMe() {
    GetEngine().Destroy(&Object());
}

void TovekAI::CancelDestroy() {
    // The pending call is found by its method, so a delayed destruction has to be scheduled
    // through DestroyMe for this to cancel it.
    CancelInvoke(&TovekAI::DestroyMe);
}

void TovekAI::CancelDeathDoll() {
    CancelInvoke(&TovekAI::DeathDollCall);
}

void TovekAI::CollectRagdollColliders() {
    ragdollColliders_.clear();
    for (engine::Collider* collider : Object().GetComponentsInChildren<engine::Collider>(true)) {
        if (&collider->Object() == &Object()) continue;
        // The pose is recorded only the first time. A later collection may find the bones already
        // fallen, and recording again would replace the pose that a reset restores.
        if (!collider->Object().GetComponent<TovekAIRagdollData>()) {
            auto* data = collider->Object().AddComponent<TovekAIRagdollData>();
            data->originalPos = collider->GetTransform().LocalPosition();
            data->originalRot = collider->GetTransform().LocalRotation();
        }
        ragdollColliders_.emplace_back(collider);
    }
}

// Returns the list as last collected and does not fill it, so it can be empty;
// GetRagdollTransforms collects anew.
const std::vector<engine::Ref<engine::Collider>>& TovekAI::GetRagdollColliders() {
    return ragdollColliders_;
}

std::vector<engine::Ref<engine::Transform>> TovekAI::GetRagdollTransforms() {
    CollectRagdollColliders();
    std::vector<engine::Ref<engine::Transform>> transforms;
    transforms.reserve(ragdollColliders_.size());
    for (const auto& collider : ragdollColliders_)
        if (collider) transforms.emplace_back(&collider->GetTransform());
    return transforms;
}

void TovekAI::EnableRagdoll() {
    if (capsuleCollider) capsuleCollider->SetEnabled(false);
    // An enabled animator would go on writing bone poses over the physics.
    if (anim) anim->SetEnabled(false);
    for (const auto& ref : ragdollColliders_) {
        engine::Collider* collider = ref.Get();
        if (!collider) continue;
        collider->isTrigger = false;
        if (engine::Rigidbody* body = BodyOf(*collider)) {
            body->isKinematic = false;
            body->WakeUp();
        }
    }
}

void TovekAI::DisableRagdoll(bool reset) {
    // The bones turn into triggers before the capsule comes back, so the two are not solid
    // together.
    MakeBonesPassive(reset);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
}

void TovekAI::MakeBonesPassive(bool reset) {
    for (const auto& ref : ragdollColliders_) {
        engine::Collider* collider = ref.Get();
        if (!collider || collider == capsuleCollider.Get()) continue;
        collider->isTrigger = true;
        if (engine::Rigidbody* body = BodyOf(*collider)) {
            // Motion is cleared while the body can still be dynamic, before it turns kinematic, so
            // the fall does not carry over into the next ragdoll.
            body->SetVelocity(engine::math::Zero());
            body->SetAngularVelocity(engine::math::Zero());
            body->isKinematic = true;
        }
        // Poses are local to the parent bone, so the reset works wherever the fighter stands. Only
        // objects with a recorded pose are moved.
        if (reset) {
            if (const auto* data = collider->Object().GetComponent<TovekAIRagdollData>()) {
                collider->GetTransform().SetLocalPosition(data->originalPos);
                collider->GetTransform().SetLocalRotation(data->originalRot);
            }
        }
    }
}

}  // namespace game
