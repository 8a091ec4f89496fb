#pragma once
// PatrolBehaviour: what the normal and the alert patrol share (NormalStateBehaviour, AlertStateBehaviour). The
// fighter walks to its destination (the next waypoint, or a random navigation point with waypoints.randomize),
// optionally turns to the waypoint's facing, stands idle for a drawn `idleTime` (the next destination is already
// chosen when the idle period begins) and walks on. It honours the fighter's location moves (MoveToLocation
// replaces the destination and interrupts idling), IgnoreMoveToLocation (pick the next destination) and StayIdle
// (idle in place, a random idle animation each frame), plays ambient clips now and then, and can stop in front of
// an obstacle near its destination.
//
// Every frame, in order: copy the destination; ambient audio; publish the idle flag to the fighter; stay idle when
// asked; a pending location move interrupts idling; a dropped location move picks the next destination; walk unless
// idle (or returning, alert); the derived patrol's own step; the obstacle test.
//
// The timed routines (Idle, AudioFinished and the alert's ReturnToNormal) run on after the behaviour is disabled;
// only this behaviour's own stop calls end them. Other behaviours read the speeds and animations (the distracted and
// alert-tag reactions walk with them).

#include <string>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace game {

class PatrolBehaviour : public TovekAIBehaviour {
    SOAK_COMPONENT(PatrolBehaviour)
public:
    /// Walking speed, metres per second. [>= 0]
    float moveSpeed = 3.0f;
    /// Turning speed while walking. [>= 0]
    float turnSpeed = 5.0f;
    /// Idle animations; one is drawn per idle period. None: idling stops the animator.
    std::vector<std::string> idleAnim;
    std::string moveAnim;
    /// Cross-fade of all the patrol's animations, seconds. [>= 0]
    float animT = 0.25f;
    /// Idle duration drawn from [x, y] seconds.
    engine::Vec2 idleTime{5.0f, 5.0f};
    /// Play ambient clips (NormalState / AlertState).
    bool playAudios = false;
    /// Seconds between ambient clips, drawn once at start from [x, y].
    engine::Vec2 audioTime{10.0f, 20.0f};
    /// Stop and idle when an obstacle is straight ahead and the destination is near.
    bool avoidFacingObstacles = false;
    engine::LayerMask obstacleLayers = engine::LayerMask::Everything();
    /// Metres. [>= 0]
    float obstacleRayDistance = 3.0f;
    /// Origin of the obstacle ray relative to the fighter's position.
    engine::Vec3 obstacleRayOffset{0.0f};
    bool showObstacleRay = false;  ///< Editor drawing; not read.

    /// Picks the next destination: nothing while a location move is pending (it is the destination; idling stops),
    /// else a random patrol point or the next waypoint.
    void SetEndDestination();
    /// Starts the idle period unless already idle.
    void StayIdle();
    /// Ends an idle period at once.
    void ForceMove();
    /// Lets the next ambient clip come after a full interval.
    void ResetAudio();

    bool Idling() const { return isIdle; }
    /// The first idle animation, or the empty name.
    std::string FirstIdleAnim() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateEnter() override;
    void OnStateExit() override;

    /// The state this patrol belongs to.
    virtual TovekAI::State PatrolState() const { return TovekAI::State::normal; }
    virtual TovekAI::AudioType AmbientAudio() const { return TovekAI::AudioType::NormalState; }
    /// The alert patrol stands still and stays silent while returning to normal.
    virtual bool IsReturning() const { return false; }
    /// Runs when an idle period starts (with a duration) and picked the next destination.
    virtual void OnIdlePeriod(TovekAI& /*fighter*/) {}
    /// The derived patrol's own step of the frame, after walking.
    virtual void PatrolStep(TovekAI& /*fighter*/) {}
    /// Every routine of this behaviour was stopped; flags the stopped routines would have cleared are cleared.
    virtual void OnRoutinesStopped();

    /// Starts the Idle routine.
    void StartIdle();
    void StopPatrolRoutines();

    bool isIdle = false;
    bool playedAudio = false;

private:
    engine::Routine Idle();
    engine::Routine AudioFinished(float seconds);
    void PlayAmbientAudio(TovekAI& fighter);
    void Walk(TovekAI& fighter);
    void WalkRandomPatrol(TovekAI& fighter);
    void WalkWaypoints(TovekAI& fighter);
    /// Stops an idle period still waiting (the fighter walks on).
    void StopIdleRoutine();
    void CheckFacingObstacle(TovekAI& fighter);
    void PlayRandomIdleAnim(TovekAI& fighter);

    engine::Vec3 waypoint{0.0f};
    bool movedToLocation = false;
    float audioTimer = 0.0f;
    float _audioTime = 0.0f;
    float _turnToWP = 0.0f;
    engine::RoutineHandle idleRoutine_;
    bool idleWaiting_ = false;
};

}  // namespace game
