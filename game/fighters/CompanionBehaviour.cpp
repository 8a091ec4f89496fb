/*
 * Keeps a companion near its target by choosing one action per update, in a fixed order: a walk to
 * a given location, a step aside after contact, staying put, following, wandering, idling. The
 * choice is made anew each time from squared distances, while flags carry what must outlast a
 * frame, such as a step aside under way, a drawn wander point or a clip already played. The
 * actions call MoveTo every frame and take a true result as arrival. Leaving the state clears the
 * movement flags, so the next entry starts without an old goal.
 */
#include "game/fighters/CompanionBehaviour.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

// The fighter's own colliders can take up slots too, as CheckContact skips them only after the
// query.
constexpr int kContactBufferSize = 7;
/// The contact sphere reaches this far beyond the agent's radius, metres.
constexpr float kContactMargin = 0.1f;

}  // namespace

void CompanionBehaviour::ResetFlags() {
    _wanderPointTimer = 0.0f;
    isMovingTimer = 0.0f;
    choseAudioTime = false;
    wanderPointGenerated = false;
    moveToAvoidContact = false;
    isMoving = false;
}

// Once moving, the companion keeps going for at least movingWindow seconds, so a target hovering
// around the follow distance does not make it start and stop every few frames.
bool CompanionBehaviour::CheckIfGoodToStop() const {
    return !isMoving || isMovingTimer >= movingWindow;
}

void CompanionBehaviour::OnStart() {
    const TovekAI* fighter = Fighter();
    const bool calm = fighter && (fighter->state == TovekAI::State::normal || fighter->state == TovekAI::State::alert);
    // The behaviour stays enabled only for a fighter in companion mode that starts out normal or
    // alert.
    if (!fighter || !fighter->companionMode || !calm) SetEnabled(false);
    if (follow) followAudioPlayed = true;  // no clip for the first following
    // Following starts at followIfDistance and turns into a run beyond walkIfDistance, so the
    // latter must be larger or following would start at a run. With 5 and 4, walkIfDistance
    // becomes 6.
    if (walkIfDistance <= followIfDistance) walkIfDistance = followIfDistance + 1.0f;
}

void CompanionBehaviour::OnStateExit() {
    ResetFlags();
    warnedNoTarget_ = false;
}

void CompanionBehaviour::OnUpdate() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    if (fighter->movedToLocation) {
        if (fighter->MoveTo(fighter->endDestination, runSpeed, turnSpeed, runAnim, animsT, "front", 0.0f))
            Idle(*fighter);
        return;
    }

    const engine::Transform* target = fighter->companionTo.Get();
    const engine::Vec3 position = fighter->GetTransform().Position();
    const float sqrDistance = target ? engine::math::SqrMagnitude(target->Position() - position) : 0.0f;
    // Invoked on each such update while the target is this far away, not just on crossing the
    // distance, so listeners must expect repeated calls.
    if (target && sqrDistance >= fireEventDistance * fireEventDistance) exceededDistanceEvent.Invoke();

    if (moveAwayOnContact && target && !moveToAvoidContact) CheckContact(*fighter, *target);
    // Stays set across frames until the point is reached or proves unreachable; following and
    // wandering are suspended meanwhile.
    if (moveToAvoidContact) {
        if (follow) FollowClipStep(*fighter);
        const bool walk = walkOnMoveAway;
        if (fighter->MoveTo(wanderPoint, walk ? walkSpeed : runSpeed, turnSpeed, walk ? walkAnim : runAnim, animsT,
                            "front", 0.0f) ||
            !fighter->isPathReachable)
            moveToAvoidContact = false;
        return;
    }
    if (!follow) {
        StayPut(*fighter);
        return;
    }
    FollowClipStep(*fighter);

    if (!target) {
        Follow(*fighter, nullptr, 0.0f);
        return;
    }
    float threshold = followIfDistance;
    // A pending wander point widens the follow distance by the squared distance to it: with
    // followIfDistance 3 and the point 2 away, the threshold is 3 + 4 = 7, compared as 49. It
    // shrinks back to 3 as the companion arrives.
    if (wanderPointGenerated) threshold += engine::math::SqrMagnitude(position - wanderPoint);
    if (sqrDistance >= threshold * threshold || !CheckIfGoodToStop())
        Follow(*fighter, target, sqrDistance);
    else if (wanderAround)
        Wander(*fighter, *target);
    else
        Idle(*fighter);
}

void CompanionBehaviour::CheckContact(TovekAI& fighter, const engine::Transform& target) {
    std::array<engine::Collider*, kContactBufferSize> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(fighter.Center(), fighter.AgentRadius() + kContactMargin,
                                                             found, layersToAvoid);
    const engine::Transform& self = fighter.GetTransform();
    for (int i = 0; i < count; ++i) {
        if (found[i]->GetTransform().IsChildOf(self)) continue;
        // Only the first foreign collider is looked at.
        const engine::Vec3 point =
            fighter.RandomSpherePoint(target.Position(), 2.0f * fighter.AgentHeight() + 1.0f, true);
        // A zero point means none was found, and the path to it, not the straight line, must fit
        // within followIfDistance. If either test fails the flag stays clear and the next update
        // tries again.
        if (point != engine::math::Zero() &&
            fighter.CalculateCornersDistanceFrom(self.Position(), point) <= followIfDistance) {
            wanderPoint = point;
            _wanderPointTimer = 0.0f;
            moveToAvoidContact = true;
        }
        return;
    }
}

void CompanionBehaviour::StayPut(TovekAI& fighter) {
    fighter.animManager.Play(stayPutAnim, animsT);
    // StayPut and FollowClipStep each rearm the other's clip, so every switch between staying and
    // following can play one clip, and repeated frames play none.
    followAudioPlayed = false;
    if (playAudioOnFollowState && !stayPutAudioPlayed) {
        PlayClip(fighter, TovekAI::AudioType::CompanionOnStop);
        stayPutAudioPlayed = true;
    }
}

void CompanionBehaviour::FollowClipStep(TovekAI& fighter) {
    stayPutAudioPlayed = false;
    if (playAudioOnFollowState && !followAudioPlayed) {
        PlayClip(fighter, TovekAI::AudioType::CompanionOnFollow);
        followAudioPlayed = true;
    }
}

void CompanionBehaviour::Follow(TovekAI& fighter, const engine::Transform* target, float sqrDistance) {
    // Following makes the old wander point stale; a new one is drawn near the target's later
    // position.
    wanderPointGenerated = false;
    if (!target) {
        Idle(fighter);
        // Warned once until OnStateExit clears the flag, as this branch runs every frame without a
        // target.
        if (!warnedNoTarget_) engine::Log::Warning("There is no Target To Follow set in the Companion Behaviour.");
        warnedNoTarget_ = true;
        return;
    }
    // With walkIfDistance 6, a target 7 away gives 49 > 36 and a run; at exactly 6 the companion
    // walks.
    const bool run = sqrDistance > walkIfDistance * walkIfDistance;
    if (fighter.MoveTo(target->Position(), run ? runSpeed : walkSpeed, turnSpeed, run ? runAnim : walkAnim, animsT,
                       "front", 0.0f)) {
        Idle(fighter);
        return;
    }
    isMoving = true;
    isMovingTimer += engine::Time::DeltaTime();
    // Idle undoes the movement flag and timer just set, so movingWindow does not hold the
    // companion to a path it cannot take.
    if (!fighter.isPathReachable) Idle(fighter);
}

void CompanionBehaviour::Idle(TovekAI& fighter) {
    isMovingTimer = 0.0f;
    isMoving = false;
    fighter.animManager.Play(idleAnim, animsT);
    wanderPointGenerated = false;
    IdleClipStep(fighter);
}

// Counts towards a randomly drawn time and then plays a clip. The count pauses while the voice is
// busy, so the time is measured in silence between clips.
void CompanionBehaviour::IdleClipStep(TovekAI& fighter) {
    if (!playAudioForIdleAndWander) {
        _audioTimer = 0.0f;
        return;
    }
    if (fighter.IsAudioScriptableEmpty()) return;
    if (const engine::AudioSource* voice = fighter.agentAudio.Get(); voice && voice->IsPlaying()) return;
    // Drawn once per clip; a new draw each frame would keep shifting the goal.
    if (!choseAudioTime) {
        _chosenAudioTime = engine::Random::Range(audioTimer.x, audioTimer.y);
        choseAudioTime = true;
    }
    _audioTimer += engine::Time::DeltaTime();
    if (_audioTimer < _chosenAudioTime) return;
    _audioTimer = 0.0f;
    choseAudioTime = false;
    PlayClip(fighter, TovekAI::AudioType::CompanionIdleAndWander);
}

void CompanionBehaviour::Wander(TovekAI& fighter, const engine::Transform& target) {
    if (!CheckIfGoodToStop()) return;
    if (!wanderPointGenerated) GenerateWanderPoint(fighter, target);
    if (!wanderPointGenerated) {  // none drawn near enough this frame; tried again next frame
        Idle(fighter);
        return;
    }
    IdleClipStep(fighter);
    if (!fighter.MoveTo(wanderPoint, wanderMoveSpeed, turnSpeed, wanderMoveAnim, animsT, "front", 0.0f)) {
        if (!fighter.isPathReachable) Idle(fighter);
        return;
    }
    // On arrival the companion stands here for the drawn time before it gets another point.
    fighter.animManager.Play(chosenWanderIdleAnim, animsT);
    _wanderPointTimer += engine::Time::DeltaTime();
    if (_wanderPointTimer < _chosenWanderPointTime) return;
    _wanderPointTimer = 0.0f;
    // Cleared before the draw because GenerateWanderPoint leaves the flag alone on failure, and
    // the old point would otherwise stay in use.
    wanderPointGenerated = false;
    GenerateWanderPoint(fighter, target);
}

// Makes a single draw and accepts it only if its path is no longer than followIfDistance. On
// failure nothing changes, and the caller reads the outcome from wanderPointGenerated.
void CompanionBehaviour::GenerateWanderPoint(TovekAI& fighter, const engine::Transform& target) {
    const engine::Vec3 point = fighter.RandomSpherePoint(target.Position(), 2.0f * fighter.AgentHeight() + 0.5f, true);
    if (point == engine::math::Zero() ||
        fighter.CalculateCornersDistanceFrom(fighter.GetTransform().Position(), point) > followIfDistance)
        return;
    wanderPoint = point;
    _chosenWanderPointTime = engine::Random::Range(wanderPointTime.x, wanderPointTime.y);
    // With an empty list the earlier animation is kept, as there is no index to draw.
    if (!wanderIdleAnims.empty())
        chosenWanderIdleAnim = wanderIdleAnims[engine::Random::Range(0, static_cast<int>(wanderIdleAnims.size()))];
    wanderPointGenerated = true;
}

void CompanionBehaviour::PlayClip(TovekAI& fighter, TovekAI::AudioType type) {
    if (!fighter.IsAudioScriptableEmpty()) fighter.PlayAudio(fighter.audioScriptable->GetAudio(type));
}

// walkIfDistance has no rule of its own here; OnStart raises it above followIfDistance when
// needed.
REFLECT_COMPONENT(CompanionBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(follow, followIfDistance, walkIfDistance, movingWindow, idleAnim, runAnim, walkAnim,
                         stayPutAnim, wanderMoveAnim, runSpeed, walkSpeed, turnSpeed, animsT, wanderAround,
                         wanderPointTime, wanderMoveSpeed, wanderIdleAnims, moveAwayOnContact, layersToAvoid,
                         walkOnMoveAway, playAudioForIdleAndWander, audioTimer, playAudioOnFollowState,
                         fireEventDistance, exceededDistanceEvent),
                  RULES(AtLeast(followIfDistance, 0), AtLeast(movingWindow, 0), AtLeast(runSpeed, 0),
                        AtLeast(walkSpeed, 0), AtLeast(turnSpeed, 0), AtLeast(animsT, 0), AtLeast(wanderMoveSpeed, 0),
                        AtLeast(fireEventDistance, 0)),
                  OPERATIONS(ResetFlags));

}  // namespace game
