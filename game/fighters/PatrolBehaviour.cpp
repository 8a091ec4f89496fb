/*
 * Runs a patrol as a per-frame step plus timed routines. OnUpdate copies the fighter's
 * endDestination into waypoint and walks there with MoveTo; arrival starts Idle, which picks the
 * next destination before it waits. isIdle decides between walking and standing, while
 * idleWaiting_ tells whether Idle is inside its wait and can be stopped. A destination picked
 * during a frame reaches waypoint on the next update. Code that stops a routine must also clear
 * the flags that routine would have cleared at its end.
 */
#include "game/fighters/PatrolBehaviour.h"

#include "engine/content/Reflect.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace game {

namespace {

/// Facing this close to the destination's direction counts as "straight ahead" for the obstacle test.
constexpr float kObstacleFacingCosine = 0.8f;

}  // namespace

std::string PatrolBehaviour::FirstIdleAnim() const {
    return idleAnim.empty() ? std::string() : idleAnim.front();
}

void PatrolBehaviour::SetEndDestination() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    // This tests the behaviour's own copy of the flag, refreshed in OnUpdate, not the fighter's.
    if (movedToLocation) {  // the location is already the destination
        StopPatrolRoutines();
        isIdle = false;
        return;
    }
    if (fighter->waypoints.randomize)
        fighter->RandomNavMeshLocation();
    else
        fighter->NextWayPoint();
}

void PatrolBehaviour::StayIdle() {
    if (!isIdle) StartIdle();
}

void PatrolBehaviour::ForceMove() {
    StopIdleRoutine();
    isIdle = false;
}

void PatrolBehaviour::ResetAudio() {
    playedAudio = false;
    audioTimer = 0.0f;
}

void PatrolBehaviour::OnStart() {
    TovekAI* fighter = Fighter();
    _audioTime = engine::Random::Range(audioTime.x, audioTime.y);
    if (fighter && fighter->state == PatrolState())
        SetEndDestination();
    else
        SetEnabled(false);
}

void PatrolBehaviour::OnStateEnter() {
    TovekAI* fighter = RequireFighter();
    if (!fighter) return;
    // A waypoint patrol moves on to the next waypoint when the state is entered; a pending
    // location move or a random patrol keeps the destination it has.
    if (!fighter->movedToLocation && !fighter->waypoints.randomize) fighter->NextWayPoint();
}

// The idle routine is not stopped here, so idleWaiting_ keeps its value and StopIdleRoutine can
// still end the old wait once the patrol walks again.
void PatrolBehaviour::OnStateExit() {
    audioTimer = 0.0f;
    isIdle = false;
    playedAudio = false;
}

void PatrolBehaviour::OnUpdate() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    waypoint = fighter->endDestination;
    PlayAmbientAudio(*fighter);

    // Published before this frame's walking and idling, so the fighter sees a change made further
    // down one update later.
    fighter->isIdle = isIdle || fighter->stayIdle;
    if (fighter->stayIdle) {
        StayIdle();
        return;
    }

    movedToLocation = fighter->movedToLocation;
    if (movedToLocation && isIdle) {  // a requested location interrupts idling
        StopPatrolRoutines();
        isIdle = false;
    }
    // The copy of movedToLocation has just been refreshed; with a stale true, SetEndDestination
    // would return early and pick nothing. Clearing the request makes it count once.
    if (fighter->ignoreMoveToLocation) {
        SetEndDestination();
        fighter->ignoreMoveToLocation = false;
    }

    if (!isIdle && !IsReturning()) Walk(*fighter);
    PatrolStep(*fighter);
    if (avoidFacingObstacles) CheckFacingObstacle(*fighter);
}

void PatrolBehaviour::PlayAmbientAudio(TovekAI& fighter) {
    if (!playAudios || playedAudio || IsReturning() || fighter.IsAudioScriptableEmpty()) return;
    audioTimer += engine::Time::DeltaTime();
    if (audioTimer < _audioTime) return;
    const TovekAI::Clip clip = fighter.audioScriptable->GetAudio(AmbientAudio());
    // A clip that could not be played leaves the timer running past its limit, so the next update
    // tries again.
    if (!fighter.PlayAudio(clip)) return;
    playedAudio = true;
    // The interval counts from the end of the clip, because playedAudio halts the timer meanwhile:
    // with an interval of 10 s and a 4 s clip, clips start about 14 s apart.
    StartRoutine(AudioFinished(clip.Get() ? clip.Get()->length : 0.0f));
    audioTimer = 0.0f;
}

void PatrolBehaviour::Walk(TovekAI& fighter) {
    if (fighter.waypoints.randomize)
        WalkRandomPatrol(fighter);
    else
        WalkWaypoints(fighter);
}

void PatrolBehaviour::WalkRandomPatrol(TovekAI& fighter) {
    if (fighter.MoveTo(waypoint, moveSpeed, turnSpeed, moveAnim, animT, "front", 0.0f)) {
        StartIdle();
        return;
    }
    // An idle wait can outlive a state exit, which clears isIdle only. Ending it here keeps it
    // from clearing isIdle in the middle of a later idle period.
    StopIdleRoutine();
    if (!fighter.isPathReachable) SetEndDestination();
}

// Arrival has three outcomes: a location move idles at once, a waypoint with a facing waits and
// turns before idling, and any other point idles directly.
void PatrolBehaviour::WalkWaypoints(TovekAI& fighter) {
    if (!fighter.MoveTo(waypoint, moveSpeed, turnSpeed, moveAnim, animT, "front", 0.0f)) {
        StopIdleRoutine();
        if (!fighter.isPathReachable) fighter.NextWayPoint();
        return;
    }
    if (movedToLocation) {
        StartIdle();
        return;
    }
    if (fighter.CheckWayPointRotation()) {
        // The pause before the turn adds up over frames until Idle resets it. With
        // timeBeforeTurning 0.25 and frames of 0.1 s, two frames play the idle animation and the
        // third starts turning.
        _turnToWP += engine::Time::DeltaTime();
        if (_turnToWP < fighter.waypoints.timeBeforeTurning) {
            fighter.animManager.Play(FirstIdleAnim(), animT);
            return;
        }
        if (fighter.WayPointTurning()) StartIdle();
        return;
    }
    fighter.WayPointTurning();
    StartIdle();
}

void PatrolBehaviour::CheckFacingObstacle(TovekAI& fighter) {
    // A fighter already idling has treated its point as reached; testing again would restart the idle period (and
    // pick a new destination) every frame.
    if (isIdle) return;
    const engine::Transform& self = fighter.GetTransform();
    const engine::Vec3 toDestination = waypoint - self.Position();
    const float distance = engine::math::Magnitude(toDestination);
    if (distance > obstacleRayDistance) return;
    const engine::Vec3 direction = distance > engine::math::Epsilon ? toDestination / distance : engine::math::Zero();
    // A cosine of 0.8 allows about 37 degrees off the forward axis. Standing exactly on the
    // destination gives a zero direction and a dot product of 0, so no ray is cast.
    if (engine::math::Dot(direction, self.Forward()) < kObstacleFacingCosine) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(self.Position() + obstacleRayOffset, self.Forward(), hit, obstacleRayDistance,
                                  obstacleLayers))
        return;
    isIdle = true;
    StartIdle();
}

void PatrolBehaviour::StartIdle() {
    idleRoutine_ = StartRoutine(Idle());
}

void PatrolBehaviour::StopIdleRoutine() {
    // Only a routine inside its wait is stopped. The lines after that wait then don't run, so both
    // flags are cleared here instead.
    if (!idleWaiting_) return;
    StopRoutine(idleRoutine_);
    idleWaiting_ = false;
    isIdle = false;
}

void PatrolBehaviour::StopPatrolRoutines() {
    // This also ends a pending AudioFinished and a derived patrol's routines, hence the hook for
    // clearing their flags.
    StopAllRoutines();
    idleWaiting_ = false;
    OnRoutinesStopped();
}

void PatrolBehaviour::OnRoutinesStopped() {
    // The clip's end would have cleared this; left set, the ambient clips would stay silent until the next disable.
    playedAudio = false;
}

void PatrolBehaviour::PlayRandomIdleAnim(TovekAI& fighter) {
    const std::string anim =
        idleAnim.empty() ? std::string() : idleAnim[engine::Random::Range(0, static_cast<int>(idleAnim.size()))];
    fighter.animManager.Play(anim, animT);
}

// With stayIdle the routine ends after playing an animation and leaves isIdle unset, which lets
// StayIdle start it again on the next update.
engine::Routine PatrolBehaviour::Idle() {
    TovekAI* fighter = Fighter();
    if (!fighter) co_return;
    if (!fighter->stayIdle) isIdle = true;
    // Must be cleared before SetEndDestination below, which would otherwise take the finished
    // location move as pending and stop all routines, including this one.
    movedToLocation = false;
    _turnToWP = 0.0f;
    PlayRandomIdleAnim(*fighter);
    if (fighter->stayIdle) co_return;

    const float duration = engine::Random::Range(idleTime.x, idleTime.y);
    SetEndDestination();
    OnIdlePeriod(*fighter);
    idleWaiting_ = true;
    co_await engine::Wait(duration);
    idleWaiting_ = false;
    isIdle = false;
}

engine::Routine PatrolBehaviour::AudioFinished(float seconds) {
    co_await engine::Wait(seconds);
    playedAudio = false;
}

REFLECT_COMPONENT(PatrolBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(moveSpeed, turnSpeed, idleAnim, moveAnim, animT, idleTime, playAudios, audioTime,
                         avoidFacingObstacles, obstacleLayers, obstacleRayDistance, obstacleRayOffset, showObstacleRay),
                  RULES(AtLeast(moveSpeed, 0), AtLeast(turnSpeed, 0), AtLeast(animT, 0),
                        AtLeast(obstacleRayDistance, 0)),
                  OPERATIONS(SetEndDestination, StayIdle, ForceMove, ResetAudio));

}  // namespace game
