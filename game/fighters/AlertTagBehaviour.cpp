/*
 * Plays a fighter's reaction to a seen object as a sequence that OnUpdate walks from the top every
 * frame: clip, call, sight animation, walk, arrival animation, change to alert. Flags and timers
 * skip the steps already done, and an early return holds the sequence at the step still running.
 * Leaving the state clears them all through Reset, so the next enable starts from the beginning.
 * The sibling AlertStateBehaviour is only read here, for the speeds and animation of the walk. The
 * call runs beside the sequence and does not delay it.
 */
#include "game/fighters/AlertTagBehaviour.h"

#include <array>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/fighters/AlertStateBehaviour.h"

namespace game {

namespace {

// Counts colliders, not fighters: one call looks at no more than 20 hits, and colliders without a
// fighter use up places too.
constexpr int kCallBufferSize = 20;
/// The call ray reaches this far past the other fighter's nearest point, metres.
constexpr float kCallRayMargin = 3.0f;

}  // namespace

void AlertTagBehaviour::OnStart() {
    alertBehaviour = GetComponent<AlertStateBehaviour>();
    DisableUnlessIn({TovekAI::State::sawAlertTag});
}

void AlertTagBehaviour::OnStateExit() {
    Reset();
}

void AlertTagBehaviour::Reset() {
    audioPlayed = false;
    calledAgents = false;
    onSightDone = false;
    warnedMissingAlert_ = false;
    _durationTimer = 0.0f;
    onSightTimer = 0.0f;
}

void AlertTagBehaviour::OnUpdate() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    // Looked up again while the reference is empty, so an alert behaviour added after OnStart is
    // still picked up.
    if (!alertBehaviour) alertBehaviour = GetComponent<AlertStateBehaviour>();
    const AlertStateBehaviour* alert = alertBehaviour.Get();
    if (!alert) {
        if (!warnedMissingAlert_)
            engine::Log::Warning(
                "Alert State Behaviour must be added for Alert Tag behaviour to function. Please add the alert state "
                "behaviour.");
        warnedMissingAlert_ = true;
        return;
    }
    // The flag is set only when a clip was requested, so a fighter without an audio asset tries
    // again on later frames.
    if (playAudio && !audioPlayed && !fighter->IsAudioScriptableEmpty()) {
        fighter->PlayAudio(fighter->audioScriptable->GetAudio(TovekAI::AudioType::AlertTags, audioIndex));
        audioPlayed = true;
    }
    if (callOtherAgents && !calledAgents) CallOtherAgents();

    const float dt = engine::Time::DeltaTime();
    // An empty onSightAnim skips the whole wait, whatever onSightDuration says. With the default 3
    // s, the frame that brings the timer to 3 goes straight on to the walk.
    if (!onSightDone) {
        if (!onSightAnim.empty()) {
            fighter->animManager.Play(onSightAnim, animT);
            onSightTimer += dt;
            if (onSightTimer < onSightDuration) return;
        }
        onSightDone = true;
    }
    // MoveTo runs every frame until it reports arrival. isPathReachable is tested after it, so an
    // unreachable object ends the walk and the code below runs at the fighter's current place.
    if (checkLocation &&
        !fighter->MoveTo(fighter->sawAlertTagPos, alert->moveSpeed, alert->turnSpeed, alert->moveAnim, alert->animT,
                         "front", 0.0f) &&
        fighter->isPathReachable)
        return;

    fighter->animManager.Play(reachedLocationAnim, animT);
    _durationTimer += dt;
    if (_durationTimer < reachedLocationDuration) return;
    _durationTimer = 0.0f;
    fighter->ChangeState("alert");
}

void AlertTagBehaviour::CallOtherAgents() {
    // Set before anything can return, so a call that finds nobody still counts and OnUpdate does
    // not repeat it. The flag does not hold back a direct call of this operation.
    calledAgents = true;
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    const engine::Transform& self = fighter->GetTransform();
    std::array<engine::Collider*, kCallBufferSize> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(self.Position(), callRange, found, otherAgentsLayers);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& other = found[i]->Object();
        const engine::Transform& otherT = other.GetTransform();
        // Skips colliders in the caller's own hierarchy, which the sphere around it also finds.
        if (otherT.IsChildOf(self) || self.IsChildOf(otherT)) continue;
        TovekAI* called = other.GetComponent<TovekAI>();
        if (!called || called->IsDead()) continue;  // a call must not stand a dead fighter up
        if (!CallReaches(*fighter, *found[i], other)) continue;
        // Worked out inside the loop, so with randomizeCallPosition each called fighter gets its
        // own draw.
        const engine::Vec3 position = CallPosition(*fighter);
        called->ChangeState("alert");
        called->MoveToLocation(position, false);
    }
}

bool AlertTagBehaviour::CallReaches(TovekAI& fighter, const engine::Collider& otherCollider,
                                    const engine::SceneObject& other) const {
    if (callPassesColliders) return true;
    const engine::Vec3 origin = fighter.GetTransform().Position() + engine::math::Up() * fighter.vision.sightLevel;
    const engine::Vec3 toOther = otherCollider.ClosestPoint(origin) - origin;
    const float distance = engine::math::Magnitude(toOther);
    // The nearest point coincides with the ray's origin; returning here also avoids a division by
    // zero below.
    if (distance <= engine::math::Epsilon) return true;
    return fighter.CheckTargetVisibleWithRay(other, origin, toOther / distance, distance + kCallRayMargin,
                                             fighter.vision.layersToDetect);
}

engine::Vec3 AlertTagBehaviour::CallPosition(TovekAI& fighter) const {
    const engine::Vec3 seen = fighter.sawAlertTagPos;
    if (!randomizeCallPosition) return seen;
    float range = 0.0f;
    if (const engine::Transform* object = fighter.sawAlertTagObject.Get()) {
        if (const engine::Collider* collider = object->Object().GetComponent<engine::Collider>()) {
            const engine::Vec3 size = collider->Bounds().Size();
            // The radius comes from the object's footprint: bounds of 2 m by 1 m on the ground
            // give 3 m. If the object or its collider is gone, the range stays 0.
            range = size.x + size.z;
        }
    }
    const engine::Vec3 point = fighter.RandomSpherePoint(seen, range, true);
    // A zero vector stands for no point found, and the seen position is used instead.
    return point == engine::math::Zero() ? seen : point;
}

REFLECT_COMPONENT(AlertTagBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(checkLocation, onSightAnim, onSightDuration, reachedLocationAnim, reachedLocationDuration,
                         animT, playAudio, audioIndex, callOtherAgents, callRange, showCallRange, otherAgentsLayers,
                         callPassesColliders, randomizeCallPosition),
                  RULES(AtLeast(onSightDuration, 0), AtLeast(reachedLocationDuration, 0), AtLeast(animT, 0),
                        AtLeast(audioIndex, 0), AtLeast(callRange, 0)),
                  OPERATIONS(CallOtherAgents));

}  // namespace game
