/*
 * Runs a fighter's hit state, either as a short hit animation or as a knock-out with a ragdoll. A
 * knock-out passes through the ragdollState stages Ragdoll, ResettingBones and StandingUp, each
 * advanced by its own update method; None stands for the plain hit. A new knock-out is noticed
 * when the fighter's knockOutRegister differs from lastRegisteredKnockOuts, and it restarts the
 * sequence from any stage. Both paths end in FinishHitState(), which picks the next state. The
 * timers are shared between the stages, so ResetTimers() must run at the changes that reuse them.
 */
#include "game/fighters/HitStateBehaviour.h"

#include <array>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/fighters/TovekAI.h"

namespace game::TovekAISpace {

namespace {

constexpr engine::Vec3 kUp{0.0f, 1.0f, 0.0f};

// Tests each axis by itself, so a body moving diagonally may be somewhat faster than `limit` and
// still count as resting.
bool Resting(engine::Vec3 velocity, float limit) {
    return std::abs(velocity.x) <= limit && std::abs(velocity.y) <= limit && std::abs(velocity.z) <= limit;
}

}  // namespace

// _duration has two uses: time since the last registered hit in a plain hit, and time spent at
// rest in a knock-out.
void HitStateBehaviour::ResetTimers() {
    _duration = 0.0f;
    _gapTimer = 0.0f;
    elapsedResetBonesTime = 0.0f;
    standingUpTimer = 0.0f;
}

// Half of the colliders, rounded down, must rest: 5 of 11 are enough, so a twitching limb does not
// keep the fighter down. A collider without a body counts in the total but never as resting, and
// an empty list is never at rest.
bool HitStateBehaviour::RagdollAtRest(TovekAI& fighter) {
    const auto& colliders = fighter.GetRagdollColliders();
    int counted = 0;
    for (const auto& ref : colliders) {
        const engine::Collider* collider = ref.Get();
        const engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr;
        if (body && Resting(body->Velocity(), kRestSpeed)) ++counted;
    }
    const int total = static_cast<int>(colliders.size());
    // Half of one rounds down to 0, which would pass even while the only body is moving.
    if (total == 1) return counted == 1;
    return total > 0 && counted >= total / 2;
}

// ---- Lifecycle ----

void HitStateBehaviour::OnStart() {
    DisableUnlessIn({TovekAI::State::hit});
}

void HitStateBehaviour::OnStateEnter() {
    TovekAI* ai = RequireFighter();
    // Starts the ragdoll on entry instead of waiting for the first update.
    if (ai && ai->knockOutRegister != lastRegisteredKnockOuts) StartKnockOut(*ai);
}

void HitStateBehaviour::OnStateExit() {
    ResetTimers();
    playedAudio = false;
    // A death in the middle of a knock-out must not leave the next hit waiting for a ragdoll.
    ragdollState = RagdollState::None;
    if (TovekAI* ai = Fighter()) ai->hitEnemy.Reset();
    // With 0 as the baseline, the next entry starts a knock-out only if the fighter's register is
    // not 0.
    lastRegisteredKnockOuts = 0;
}

void HitStateBehaviour::OnUpdate() {
    TovekAI* ai = Fighter();
    if (!ai) return;
    if (cancelAttackOnHit) ai->StopAttack();
    // Checked before the stages, so a knock-out that arrives while lying, blending or standing up
    // throws the fighter down again. The stage itself starts on the next frame.
    if (ai->knockOutRegister != lastRegisteredKnockOuts) {
        StartKnockOut(*ai);
        return;
    }
    switch (ragdollState) {
        case RagdollState::None: UpdatePlainHit(*ai); break;
        case RagdollState::Ragdoll: UpdateLyingDown(*ai); break;
        case RagdollState::ResettingBones: UpdateBoneBlend(*ai); break;
        case RagdollState::StandingUp: UpdateStandingUp(*ai); break;
    }
}

// ---- Knock-out start ----

engine::Transform* HitStateBehaviour::Hip() {
    // The bone set on this behaviour takes precedence over the fighter's own.
    if (hipBone) return hipBone.Get();
    TovekAI* ai = Fighter();
    return ai ? ai->hipBone.Get() : nullptr;
}

void HitStateBehaviour::StartKnockOut(TovekAI& ai) {
    engine::Transform* hip = Hip();
    hipRigidbody = hip ? hip->Object().GetComponent<engine::Rigidbody>() : nullptr;
    // The bone list is gathered once and reused by later knock-outs.
    if (bones.empty()) CollectBones(ai);
    TriggerRagdoll(ai);
}

// The three lists run in parallel: index i is the same bone in each, and the blend relies on that.
void HitStateBehaviour::CollectBones(TovekAI& ai) {
    bones = ai.GetRagdollTransforms();
    standUpBoneTransforms.assign(bones.size(), BoneTransform{});
    ragdollBoneTransforms.assign(bones.size(), BoneTransform{});
}

void HitStateBehaviour::TriggerRagdoll(TovekAI& ai) {
    lastRegisteredKnockOuts = ai.knockOutRegister;
    // Keeps the root's height from before the fall; the blend puts the root back to it.
    posY = GetTransform().Position().y;
    // A further knock-out lies for the full time again.
    ResetTimers();
    ai.animManager.ResetLastState();
    PlayHitAudio(ai);
    ai.EnableRagdoll();
    if (!useNaturalVelocity && hipRigidbody) {
        // The force is given in the fighter's own axes and turned into world space here, so it
        // pushes the same way relative to the body whatever its heading. It is applied after
        // EnableRagdoll(), when the ragdoll has taken over.
        hipRigidbody->AddForce(GetTransform().TransformDirection(knockOutForce), engine::ForceMode::Impulse);
    }
    if (ai.callOthersOnHit) CallOthers(ai);
    ragdollState = RagdollState::Ragdoll;
}

// ---- Plain hit ----

void HitStateBehaviour::UpdatePlainHit(TovekAI& ai) {
    // Taken in before the timers advance, because RegisterHit() sets _duration back to 0 and this
    // frame's time must count towards the new hit.
    if (ai.hitRegistered) RegisterHit(ai);
    const float dt = engine::Time::DeltaTime();
    _gapTimer += dt;
    _duration += dt;
    if (_duration >= hitDuration) FinishHitState(ai);
}

// Each hit restarts the stay in this state, but the animation restarts only on the first hit or
// after hitAnimGap. With a gap of 0.5 s, a hit 0.2 s after the last animation only prolongs the
// stay, and one at 0.6 s plays again.
void HitStateBehaviour::RegisterHit(TovekAI& ai) {
    ai.hitRegistered = false;
    if (hitAnims.empty()) {
        engine::Log::Warning("No hit animations added.");
    } else {
        const HitData& reaction = hitAnims[engine::Random::Range(0, static_cast<int>(hitAnims.size()))];
        // Taken over even when the gap holds the animation back. With no reactions listed, the
        // previous duration stays in force.
        hitDuration = reaction.duration;
        if (_duration == 0.0f || _gapTimer >= hitAnimGap) {
            ai.animManager.Play(reaction.animName, hitAnimT, true);
            _gapTimer = 0.0f;
        }
    }
    // Must follow the test above: clearing it earlier would make every hit look like the first and
    // defeat the gap.
    _duration = 0.0f;
    if (ai.callOthersOnHit) CallOthers(ai);
    PlayHitAudio(ai);
}

// ---- Knock-out: lying, blending, standing up ----

void HitStateBehaviour::UpdateLyingDown(TovekAI& ai) {
    // Only frames at rest count towards knockOutDuration. A body that moves again pauses the count
    // without clearing it.
    if (!RagdollAtRest(ai)) return;
    _duration += engine::Time::DeltaTime();
    if (_duration < knockOutDuration) return;
    // The root is moved under the body before the pose is recorded, since bone poses are local and
    // moving the root changes the hip's. Recorded the other way round, the blend would start with
    // a jump.
    AlignRootToHips(ai);
    RecordPose(ragdollBoneTransforms);
    ResetTimers();
    SampleStandUpPose(ai);
    ragdollState = RagdollState::ResettingBones;
}

void HitStateBehaviour::UpdateBoneBlend(TovekAI& ai) {
    elapsedResetBonesTime += engine::Time::DeltaTime();
    // ragdollToStandSpeed is a time in seconds: at 0.5, the blend is halfway after 0.25 s. Zero
    // finishes it in one frame.
    const float p =
        ragdollToStandSpeed > 0.0f ? std::clamp(elapsedResetBonesTime / ragdollToStandSpeed, 0.0f, 1.0f) : 1.0f;
    for (size_t i = 0; i < bones.size(); ++i) {
        engine::Transform* bone = bones[i].Get();
        if (!bone) continue;
        bone->SetLocalPosition(
            engine::math::Lerp(ragdollBoneTransforms[i].Position, standUpBoneTransforms[i].Position, p));
        bone->SetLocalRotation(
            engine::math::Slerp(ragdollBoneTransforms[i].Rotation, standUpBoneTransforms[i].Rotation, p));
    }
    SetRootHeight(posY);
    if (p < 1.0f) return;
    // The bones now match the first frame of the stand-up clip, so the clip can take over from
    // time 0 without a visible snap.
    ai.DisableRagdoll(false);
    if (engine::Animator* animator = ai.anim.Get()) animator->Play(currGetUpAnim, 0, 0.0f);
    SetRootHeight(posY);
    ragdollState = RagdollState::StandingUp;
}

void HitStateBehaviour::UpdateStandingUp(TovekAI& ai) {
    standingUpTimer += engine::Time::DeltaTime();
    const engine::Animator* animator = ai.anim.Get();
    // Without an animator the length is 0 and the hit ends at once, so the fighter cannot get
    // stuck here.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    if (standingUpTimer < length) return;
    standingUpTimer = 0.0f;
    FinishHitState(ai);
}

void HitStateBehaviour::AlignRootToHips(TovekAI& ai) {
    engine::Transform* hip = Hip();
    if (!hip) return;
    AlignRootRotationToHips(*hip);
    AlignRootPositionToHips(ai, *hip);
}

void HitStateBehaviour::AlignRootRotationToHips(engine::Transform& hip) {
    const engine::Vec3 hipPosition = hip.Position();
    const engine::Quat hipRotation = hip.Rotation();
    facePos = engine::math::Dot(hip.Forward(), kUp);
    // A positive value means the hip's forward axis points upwards, so the fighter lies on its
    // back.
    if (facePos <= 0.0f) return;  // face down the root already looks the way the body will rise
    // On the back, the hip's up axis points towards the head, so its opposite points to the feet,
    // the way the body faces once risen. With the head towards +x, the root turns to -x.
    engine::Vec3 forward = -hip.Up();
    forward.y = 0.0f;
    // An upright hip has no horizontal direction to take.
    if (engine::math::Magnitude(forward) < 1e-5f) return;
    GetTransform().SetRotation(engine::math::LookRotation(engine::math::Normalized(forward), kUp));
    // Turning the root carries the hip along; its world pose is put back so the body does not
    // visibly move.
    hip.SetPosition(hipPosition);
    hip.SetRotation(hipRotation);
}

// Moves the root to the hip, then down to the ground beneath it, while the hip keeps its world
// pose. If the ray finds no ground, the root stays at hip height.
void HitStateBehaviour::AlignRootPositionToHips(TovekAI& ai, engine::Transform& hip) {
    const engine::Vec3 hipPosition = hip.Position();
    const engine::Quat hipRotation = hip.Rotation();
    engine::Transform& root = GetTransform();
    root.SetPosition(hipPosition);
    // Pushes the moved transforms to the physics scene, so that the ray below meets the limbs
    // where they are now.
    engine::Physics::SyncTransforms();
    // The first hit below that is not one of the fighter's own limbs is the ground.
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(root.Position(), -kUp, engine::math::Infinity, ai.groundLayers)) {
        if (!hit.collider || hit.collider->GetTransform().IsChildOf(root)) continue;
        SetRootHeight(hit.point.y);
        break;
    }
    hip.SetPosition(hipPosition);
    hip.SetRotation(hipRotation);
}

// Stores local poses by bone index. A missing bone keeps its old entry, so the indices still line
// up.
void HitStateBehaviour::RecordPose(std::vector<BoneTransform>& into) const {
    into.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        if (const engine::Transform* bone = bones[i].Get())
            into[i] = BoneTransform{bone->LocalPosition(), bone->LocalRotation()};
    }
}

// Finds the blend's target by posing the fighter in the clip's first frame, reading the bones and
// undoing the pose within the same call. The clip follows the side the body lies on; a facing of
// exactly 0 takes the face-down one.
void HitStateBehaviour::SampleStandUpPose(TovekAI& ai) {
    engine::Transform* hip = Hip();
    facePos = hip ? engine::math::Dot(hip->Forward(), kUp) : 0.0f;
    currGetUpAnim = facePos > 0.0f ? faceUpStandClipName : faceDownStandClipName;
    const engine::Animator* animator = ai.anim.Get();
    const auto controller = animator ? animator->GetRuntimeAnimatorController() : nullptr;
    const engine::AnimationClip* clip = controller ? controller->FindClip(currGetUpAnim) : nullptr;
    if (!clip) {
        engine::Log::Warning(
            "No stand-up clip named \"{}\" found in the animator; the fighter rises from where it lies.",
            currGetUpAnim);
        // With equal start and target the blend runs its time without moving a bone, and the
        // sequence still goes on.
        standUpBoneTransforms = ragdollBoneTransforms;
        return;
    }
    engine::Transform& root = GetTransform();
    const engine::Vec3 rootPosition = root.Position();
    const engine::Quat rootRotation = root.Rotation();
    const std::vector<BoneTransform> lying = ragdollBoneTransforms;
    clip->SampleAnimation(Object(), 0.0f);
    RecordPose(standUpBoneTransforms);
    // Sampling can move the root along with the bones, which would lose the alignment made before.
    root.SetPosition(rootPosition);
    root.SetRotation(rootRotation);
    // Put the bones back as they lie: the blend starts from there.
    for (size_t i = 0; i < bones.size(); ++i) {
        if (engine::Transform* bone = bones[i].Get()) {
            bone->SetLocalPosition(lying[i].Position);
            bone->SetLocalRotation(lying[i].Rotation);
        }
    }
}

void HitStateBehaviour::SetRootHeight(float y) {
    engine::Transform& root = GetTransform();
    engine::Vec3 position = root.Position();
    position.y = y;
    root.SetPosition(position);
}

// ---- Audio, help and the end of the hit ----

void HitStateBehaviour::PlayHitAudio(TovekAI& ai) {
    if (!playAudio || playedAudio || ai.IsAudioScriptableEmpty()) return;
    // The draw gives 0 or 1, so half of the attempts stay silent; playedAudio remains false then
    // and a later hit may try again.
    if (!alwaysPlayAudio && engine::Random::Range(0, 2) == 0) return;
    playedAudio = ai.PlayAudio(ai.audioScriptable->GetAudio(TovekAI::AudioType::Hit));
}

// Sends nearby fighters to help. The query holds five colliders, and the fighter's own, the
// enemy's and those without a TovekAI use up places before they are skipped.
void HitStateBehaviour::CallOthers(TovekAI& ai) {
    std::array<engine::Collider*, 5> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(ai.Center(), callOthersRadius, found, agentLayersToCall);
    const engine::Transform& self = ai.GetTransform();
    const engine::SceneObject* enemy = ai.enemyToAttack.Get();
    for (int i = 0; i < count; ++i) {
        engine::Collider& collider = *found[i];
        const engine::Transform& other = collider.GetTransform();
        if (self.IsChildOf(other)) continue;
        if (enemy && enemy->GetTransform().IsChildOf(other)) continue;
        TovekAI* helper = collider.Object().GetComponent<TovekAI>();
        if (!helper) continue;
        // With a known attacker the helpers get it as their enemy; otherwise they turn alert and
        // walk to a random point around the fighter that was hit.
        if (engine::SceneObject* attacker = ai.hitEnemy.Get()) {
            helper->SetEnemy(attacker, true, true);
        } else {
            helper->ChangeState("alert");
            helper->MoveToLocation(ai.RandomSpherePoint(self.Position(), -1.0f, true), false);
        }
    }
}

// Clears the hit before leaving it, then picks the next state by rank: back to cover, on with the
// flight, the attacker, an enemy already set, and last alert.
void HitStateBehaviour::FinishHitState(TovekAI& ai) {
    ResetTimers();
    playedAudio = false;
    ragdollState = RagdollState::None;
    // hitWhileInCover is left set on purpose: the cover search reads it to avoid the cover where
    // the fighter was hit, and clears it.
    if (ai.hitWhileInCover && ai.coverShooterMode) {
        ai.SetState(TovekAI::State::goingToCover);
        return;
    }
    if (ai.isFleeing) {
        ai.SetState(TovekAI::State::attack);
        return;
    }
    if (engine::SceneObject* attacker = ai.hitEnemy.Get()) {
        // An attacker that belongs to the fighter's own hierarchy is not taken as an enemy.
        if (attacker->GetTransform().IsChildOf(ai.GetTransform())) {
            ai.ChangeState("alert");
            return;
        }
        ai.SetEnemy(attacker, true, false);
        // SetEnemy keeps an enemy already set elsewhere; the fighter must still leave the hit.
        if (ai.state != TovekAI::State::hit) return;
    }
    if (ai.enemyToAttack) {
        ai.SetState(TovekAI::State::attack);
    } else {
        ai.ChangeState("alert");
    }
}

REFLECT_COMPONENT(HitStateBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(hitAnims, hitAnimT, hitAnimGap, knockOutDuration, faceUpStandClipName, faceDownStandClipName,
                         ragdollToStandSpeed, hipBone, useNaturalVelocity, knockOutForce, cancelAttackOnHit, playAudio,
                         alwaysPlayAudio, callOthersRadius, agentLayersToCall, showCallRadius),
                  RULES(AtLeast(hitAnimT, 0), AtLeast(hitAnimGap, 0), AtLeast(knockOutDuration, 0),
                        AtLeast(ragdollToStandSpeed, 0), AtLeast(callOthersRadius, 0)),
                  OPERATIONS(ResetTimers));

}  // namespace game::TovekAISpace
