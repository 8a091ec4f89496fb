#pragma once
// CoverShooterBehaviour: how a fighter in cover-shooter mode fights with a gun (slots attack and
// returningToAlert). It keeps `distanceFromEnemy` to its enemy, and on an attack order (its own "time until attack",
// a wait drawn from `shootEvery`) fires a burst of `totalShootTime` seconds, one shot through `shootEvent` every
// `singleShotDuration` (the gun listens there and aims at `hitPoint`). It never shoots while the nearest thing in
// the line of fire is on `layersCheckOnAttacking` (friendly fire), strafes, backs off, and on first sight and later
// (`braveMeter`) decides whether to stay or send the fighter to goingToCover. Losing the enemy it goes to the last
// known position, may search around, and returns to alert through returningToAlert.
//
// Every frame: the going-to-cover behaviour lets go of its cover; calls to other fighters; the time until attack;
// the burst timers; then the fight (Engage) with an enemy, or the lost-enemy steps without one. The going-to-cover
// behaviour runs CallOthers, TimeUntilAttack and FoundNoCover of this behaviour while the fighter is in goingToCover.
//
// The enemy's TovekAIEnemyManager is added to the enemy when missing, but this fighter never joins its schedule: it
// orders its own attacks, and with the manager's callEnemies off it holds fire. Searching and the stance before
// returning to alert use the alert patrol's walk (FighterPeers.h). Search points are drawn a bounded number of
// times.
//
// Files: CoverShooterBehaviour.cpp (lifecycle, frame, orders and timers, engaging, shooting, sight, audio),
// CoverShooterMoves.cpp (running, backing off, strafing, calling others), CoverShooterSearch.cpp (lost enemy,
// search, return to alert).

#include <array>
#include <string>

#include "engine/content/LayerMask.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/CoverDecisions.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class TovekAIEnemyManager;
}

namespace game::TovekAISpace {

class GoingToCoverBehaviour;

class CoverShooterBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(CoverShooterBehaviour)
public:
    // ---- Settings (content), in declared order ----

    /// Running and turning speed (m/s, turn rate).
    float moveSpeed = 5.0f;
    float turnSpeed = 5.0f;
    /// Aiming/idle and running animations and their cross-fade (seconds).
    std::string idleAnim;
    std::string moveAnim;
    float idleMoveT = 0.25f;
    /// Distance kept while not attacking, metres; covers nearer than 2 m inside it to the enemy only. [> 0]
    float distanceFromEnemy = 20.0f;
    /// Distance needed to shoot, metres. [>= 0]
    float attackDistance = 20.0f;
    /// Layers that block a shot when they are nearest in the line of fire (own side).
    engine::LayerMask layersCheckOnAttacking;
    std::string shootingAnim;
    float shootingAnimT = 0.1f;
    /// Invoked once per shot.
    engine::BoundEvent shootEvent;
    /// Seconds between attack orders, drawn from [x, y].
    engine::Vec2 shootEvery{3.0f, 5.0f};
    /// Seconds between two shots of a burst. [> 0]
    float singleShotDuration = 0.5f;
    /// Kept for content; not used.
    float delayBetweenEachShot = 0.2f;
    /// Burst length, seconds, drawn from [x, y].
    engine::Vec2 totalShootTime{2.0f, 4.0f};
    FirstSightDecision firstSightDecision = FirstSightDecision::Randomize;
    CoverBlownDecision coverBlownDecision = CoverBlownDecision::Randomize;
    AttackEnemyCover attackEnemyCover = AttackEnemyCover::Randomize;
    /// 0..10: the chance to stay and fight instead of taking cover, once the first decision is made.
    int braveMeter = 0;
    /// 0..10: the chance to leave the last cover for another one.
    int changeCoverFrequency = 0;
    /// Call fighters within callRadius (on agentLayersToCall) into the fight every callOthersTime seconds.
    bool callOthers = false;
    float callRadius = 0.0f;
    bool showCallRadius = false;  ///< Editor drawing; not read.
    engine::LayerMask agentLayersToCall;
    /// Calls ignore walls; otherwise a ray must reach the called fighter.
    bool callPassesColliders = true;
    float callOthersTime = 0.0f;
    /// This fighter accepts calls from others.
    bool receiveCallFromOthers = false;
    /// Back away while the enemy is nearer than moveBackwardsDistance (kept below distanceFromEnemy).
    bool moveBackwards = false;
    float moveBackwardsDistance = 5.0f;
    float moveBackwardsSpeed = 3.0f;
    std::string moveBackwardsAnim;
    float moveBackwardsAnimT = 0.25f;
    /// Keep the backing distance while attacking too.
    bool moveBackwardsAttack = false;
    bool strafe = false;
    float strafeSpeed = 5.0f;
    /// Seconds of one strafe, drawn from [x, y]; (-1, -1) strafes until something stops it.
    engine::Vec2 strafeTime{3.0f, 5.0f};
    /// Pause before a strafe, seconds, drawn from [x, y].
    engine::Vec2 strafeWaitTime{0.2f, 1.0f};
    std::string leftStrafeAnim;
    std::string rightStrafeAnim;
    float strafeAnimT = 0.25f;
    /// Obstacles that stop a strafe or a backing move.
    engine::LayerMask strafeLayersToAvoid;
    /// Search around after losing the enemy.
    bool searchLocationRadius = false;
    float timeToStartSearch = 2.0f;
    int searchPoints = 3;
    std::string searchPointAnim;
    float pointWaitTime = 3.0f;
    std::string endSearchAnim;
    float endSearchAnimTime = 3.0f;
    float searchAnimsT = 0.25f;
    bool playAudioOnSearchStart = false;
    bool playAudioOnSearchEnd = false;
    std::string returnPatrolAnim;
    float returnPatrolAnimT = 0.25f;
    /// Seconds in returningToAlert before alert.
    float returnPatrolTime = 3.0f;
    bool playAudioOnReturnPatrol = false;
    bool playAudioOnChase = false;
    bool alwaysPlayOnChase = false;
    bool playAudioDuringShooting = false;
    bool alwaysPlayDuringShooting = false;
    bool playAudioOnMoveToShoot = false;
    bool alwaysPlayOnMoveToShoot = false;

    // ---- Readable state ----

    /// The enemy's cover chosen as the target of the current order.
    engine::Ref<engine::Transform> enemyCover;
    /// Where the aiming cast hit; the gun aims here.
    engine::Vec3 hitPoint{0.0f};

    // ---- Operations ----

    void StopAttack();
    void ResetAttackFlags();
    void AllAttackStopReset();
    void ResetSearching();
    void ResetChaseAudio();
    void ResetTimers();
    void ResetTimeUntilAttack();
    void StopStrafe();
    void ChangeStrafeDirection();
    /// Keeps moveBackwardsDistance below distanceFromEnemy (the editor's check).
    void ValidateFlags();
    /// The fight from where the fighter stands, for a going-to-cover fighter without a usable cover.
    void FoundNoCover();
    void CallOthers();
    /// The attack-order wait; at its end the fighter's Attack().
    void TimeUntilAttack();
    /// The cover-layer collider next to the enemy that lies most in front of the fighter, or none.
    engine::Transform* GetTargetCover();
    /// Whether the enemy would be seen from `point` (at the default centre height, or `centerPosH`).
    bool CheckIfTargetSeenFromPoint(engine::Vec3 point, bool useNewCenterPos, float centerPosH);
    /// The aiming test; with `onAttacking` the friendly-fire layers block too. Sets hitPoint.
    bool CanSeeTarget(bool onAttacking);

    // Read by tests and the going-to-cover behaviour.
    bool IsBursting() const { return isAttacking; }
    bool IsSearching() const { return isSearching; }
    bool BraveWait() const { return braveWait; }
    bool SawEnemyOnce() const { return sawEnemyOnce; }
    bool HitFriendlyFireLayer() const { return hitFriendlyFireLayer; }
    bool ShouldAttackCover() const { return shouldAttackCover; }
    float BurstLength() const { return _totalShootTime; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    // Orders and timers.
    void TurnToAttack();
    void AttackingTimers();
    void EndBurst();
    // Engaging.
    void Engage(engine::SceneObject& enemy, bool foundNoCoverPass);
    void TakeEnemyManager(engine::SceneObject& enemy);
    void CheckReachable(engine::SceneObject& enemy);
    void ReachableRules(float minDistance, float backDistance, bool foundNoCoverPass);
    void UnreachableRules(float minDistance);
    void ReachDistanceStep();
    void IdleStance();
    // Shooting.
    void Shoot(bool movingBackwards);
    void FiringPose();
    // Sight.
    engine::Collider* EnemyCollider(engine::SceneObject& enemy);
    int SightLayers() const;
    bool InOwnHierarchy(const engine::RaycastHit& hit) const;
    // Moving.
    void RunTo(engine::Vec3 point);
    void MoveBackwardsFrom(engine::Vec3 target);
    void Strafing();
    void StrafeStep();
    bool StrafeTestsPass(engine::Vec3 side);
    // Lost enemy and search.
    void NoEnemy();
    void GoToLocation(engine::Vec3 location);
    void NoTarget();
    void Searching();
    engine::Vec3 NextSearchPoint();
    // Audio.
    void PlayClip(TovekAI::AudioType type);
    void DecideChaseAudio();
    void PlayChaseAudio();

    TovekAI* ai_ = nullptr;  // this frame's fighter (Fighter()), never kept across frames
    engine::Ref<TovekAIEnemyManager> enemyManager;
    engine::Ref<GoingToCoverBehaviour> goingToCover;
    engine::Ref<engine::SceneObject> previousEnemy;
    engine::Ref<engine::Collider> enemyCollider;

    bool targetChangedTag = false;
    bool abortStrafe = false;
    bool sawEnemyOnce = false;
    bool startTimeUntilAttack = false;
    bool isStrafeWait = false;
    bool isStrafing = false;
    bool isAttacking = false;     // a burst runs
    bool singleShotPass = false;  // a shot was fired and its interval runs
    bool shouldAttackCover = false;
    bool isMovingBackwards = false;
    bool changeStrafeDir = false;
    bool braveWait = false;
    bool shootAnimTriggered = false;
    bool calculatedLastEnemyPos = false;
    bool isSearching = false;
    bool isSearchEnding = false;
    bool returnPatrolAudioPlayed = false;
    bool isReachable = true;
    bool hitFriendlyFireLayer = false;
    bool isMoving = false;
    bool chaseAudioDecided = false;  // this chase plays a clip
    bool chaseAudioPlayed = false;
    bool moveToShootAudioPlayed = false;
    bool duringShootingAudioDecided = false;

    float _callOthers = 0.0f;
    float _timeToReturnAlert = 0.0f;
    float _timeUntilAttack = 0.0f;
    float timeUntilAttackElapsed = 0.0f;
    float _totalShootTime = 0.0f;
    float _totalShootTimer = 0.0f;
    float _strafeTime = 0.0f;
    float _strafeTimer = 0.0f;
    float _strafeWaitTime = 0.0f;
    float _strafeWaitTimer = 0.0f;
    float _singleShotTimer = 0.0f;
    float _shootAnimTCompleteTimer = 0.0f;
    float searchTimeElapsed = 0.0f;

    int checkPathFrames = 5;
    int checkPathElapsed = 0;
    int strafeStepCount = 0;
    int strafingDir = 0;  // 0 left, 1 right
    int avoidancePriority = 50;
    int searchIndex = 0;
    int enemySeenFrames = 0;
    engine::Vec3 lastEnemyPos{0.0f};
    engine::Vec3 searchLocation{0.0f};

    std::array<engine::RaycastHit, 10> castBuffer_{};
};

}  // namespace game::TovekAISpace
