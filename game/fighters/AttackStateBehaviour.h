#pragma once
// AttackStateBehaviour: how a fighter that is not a cover shooter fights. It fills the attack and returningToAlert
// slots of TovekAI.
//
// With an enemy it keeps distanceFromEnemy from it (chasing when it is farther, backing away with moveBackwards
// when it comes closer than moveBackwardsDistance), turns in place to face it, optionally strafes around it, and
// attacks when the fighter's isAttacking order is set: by the enemy's TovekAIEnemyManager (added to the enemy when
// missing; the fighters attacking one target take turns) or, with attackInIntervals, by its own timer. An attack is
// a random entry of `attacks`: its animation plays, attackEvent is invoked (the weapon hooks there) and the fighter
// holds still, with avoidance priority 0 so that other agents give way, for the attack's duration.
//
// An enemy that cannot be reached makes a melee fighter hold position; a ranged fighter keeps attacking from range
// and otherwise walks to the nearest reachable point next to the enemy.
//
// When the enemy is lost the fighter walks to a point near where it was last seen (or to checkEnemyPosition, where
// a caller sent it), then either searches a few random points around itself (searchLocationRadius) and returns to
// alert, or goes to returningToAlert, stands for returnPatrolTime and returns to alert. A point no complete path
// leads to (an enemy last seen on a crate, a search point off the mesh) ends that walk where the fighter stands, so
// it never waits there for good. With callOthers it calls
// the fighters within callRadius that accept calls and have no enemy of their own.
//
// The idle-stay margin "d^2 - m^2 <= m + 2" compares a squared distance with plain metres on purpose: with the
// default 5 m an idle fighter stays put up to about 5.66 m.

#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/LayerMask.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace engine {
class SceneObject;
}

namespace game {
class TovekAIEnemyManager;
}

namespace game::TovekAISpace {

enum class StrafeDirection { Left = 0, Right = 1, LeftAndRight = 2 };
REFLECT_ENUM(StrafeDirection, Left, Right, LeftAndRight);

/// One attack the fighter can choose.
struct Attacks {
    SOAK_RECORD(Attacks)
    std::string attackAnim;
    /// Seconds the fighter holds still and counts as attacking. [>= 0]
    float attackDuration = 0.0f;
    /// Cross-fade of attackAnim, seconds. [>= 0]
    float animT = 0.0f;
    /// Play the clip at audioIndex of the fighter's Attacks list.
    bool useAudio = false;
    int audioIndex = 0;
};

class AttackStateBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(AttackStateBehaviour)
public:
    // ---- Settings (content), in declared order ----

    /// Chasing speed (m/s) and turning speed. [>= 0]
    float moveSpeed = 5.0f;
    float turnSpeed = 5.0f;
    /// Idle stance and chasing animations.
    std::string idleAnim;
    std::string moveAnim;
    /// Their cross-fade, seconds. [>= 0]
    float idleMoveT = 0.25f;
    /// Keeps attacking from range when the enemy cannot be reached.
    bool ranged = false;
    /// Metres kept from the enemy while not attacking. [>= 0]
    float distanceFromEnemy = 5.0f;
    /// Metres needed to attack. [>= 0]
    float attackDistance = 1.0f;
    /// Extra layers of the line of sight tested before an attack.
    engine::LayerMask layersCheckOnAttacking;
    std::vector<Attacks> attacks;
    /// Invoked when an attack starts.
    engine::BoundEvent attackEvent;
    /// Attack on an own timer instead of the enemy manager's turns.
    bool attackInIntervals = false;
    /// Seconds between such attacks, drawn from [x, y].
    engine::Vec2 attackInIntervalsTime{1.0f, 4.0f};
    /// Call nearby fighters while fighting.
    bool callOthers = false;
    /// Metres. [>= 0]
    float callRadius = 0.0f;
    bool showCallRadius = false;  ///< Editor drawing; not read.
    engine::LayerMask agentLayersToCall;
    /// Calls ignore walls.
    bool callPassesColliders = true;
    /// Seconds between calls (0: every frame). [>= 0]
    float callOthersTime = 0.0f;
    /// This fighter accepts calls from others.
    bool receiveCallFromOthers = false;
    /// Back away when the enemy is closer than moveBackwardsDistance.
    bool moveBackwards = false;
    /// Metres. [>= 0]
    float moveBackwardsDistance = 5.0f;
    /// m/s. [>= 0]
    float moveBackwardsSpeed = 3.0f;
    std::string moveBackwardsAnim;
    /// Seconds. [>= 0]
    float moveBackwardsAnimT = 0.25f;
    /// Turn in place to face the enemy while idle.
    bool turnToTarget = true;
    /// Cosine between facing and the enemy's direction at or below which the fighter turns. [-1, 1]
    float turnSensitivity = 0.7f;
    /// Play the waypoints' alert turning animations while turning.
    bool useTurnAnims = false;
    /// Strafe around the enemy while idle.
    bool strafe = false;
    StrafeDirection strafeDirection = StrafeDirection::LeftAndRight;
    /// m/s. [>= 0]
    float strafeSpeed = 3.0f;
    /// Strafing duration, seconds drawn from [x, y]; (-1, -1) strafes until something stops it.
    engine::Vec2 strafeTime{3.0f, 5.0f};
    /// Pause before a strafe, seconds drawn from [x, y].
    engine::Vec2 strafeWaitTime{0.3f, 1.0f};
    std::string leftStrafeAnim;
    std::string rightStrafeAnim;
    /// Seconds. [>= 0]
    float strafeAnimT = 0.25f;
    /// Obstacles that stop a strafe or a backing move.
    engine::LayerMask strafeLayersToAvoid;
    /// Turning speed towards the enemy during an attack. [>= 0]
    float onAttackRotateSpeed = 10.0f;
    /// Keep turning to the enemy during the whole attack (else only its first 0.1 s).
    bool onAttackRotate = false;
    /// Search around the last known position after losing the enemy.
    bool searchLocationRadius = false;
    /// Seconds of standing before the search starts. [>= 0]
    float timeToStartSearch = 2.0f;
    /// Points searched. [>= 0]
    int searchPoints = 3;
    std::string searchPointAnim;
    /// Seconds at each point. [>= 0]
    float pointWaitTime = 3.0f;
    std::string endSearchAnim;
    /// Seconds the end-of-search animation plays before alert. [>= 0]
    float endSearchAnimTime = 3.0f;
    /// Cross-fade of the search animations, seconds. [>= 0]
    float searchAnimsT = 0.25f;
    bool playAudioOnSearchStart = false;
    bool playAudioOnSearchEnd = false;
    /// Stance before returning to alert; empty: the alert behaviour's first idle animation.
    std::string returnPatrolAnim;
    /// Seconds. [>= 0]
    float returnPatrolAnimT = 0.25f;
    /// Seconds in returningToAlert before alert. [>= 0]
    float returnPatrolTime = 3.0f;
    bool playAudioOnReturnPatrol = false;
    /// AttackIdle clips while idle, at intervals drawn from attackIdleAudioTime (seconds).
    bool playAttackIdleAudio = false;
    engine::Vec2 attackIdleAudioTime{3.0f, 10.0f};
    /// A Chase clip per chase: always, or with probability 1/2.
    bool playAudioOnChase = false;
    bool alwaysPlayOnChase = false;
    /// A MoveToAttack clip per attack order: always, or with probability 1/2.
    bool playAudioOnMoveToAttack = false;
    bool alwaysPlayOnMoveToAttack = false;

    // ---- Operations ----

    /// Clears the fighter's attack order, the attack timer and the move-to-attack clip flag.
    void StopAttack();
    /// Forgets the search and the last known position.
    void ResetSearching();
    void ResetAttackIdleAudio();
    /// Forgets whether this chase plays a clip.
    void ResetChaseAudio();
    void ResetMoveToAttackAudio();
    void StopStrafe();
    /// Clears the movement flags an interruption may leave behind (turning, strafing, a finished attack).
    void ValidateFlags();

    /// Index in `attacks` of the attack last chosen; -1 before the first.
    int chosenAttackIndex = -1;
    /// The last known enemy position has been chosen.
    bool calculatedLastEnemyPos = false;

    // Read by tests and tools.
    bool IsIdle() const { return idle; }
    bool IsStrafing() const { return isStrafing; }
    bool IsStrafeWaiting() const { return isStrafeWait; }
    bool IsSearching() const { return isSearching; }
    bool IsTurningToTarget() const { return turningToTarget; }
    bool IsReachable() const { return isReachable; }
    bool AttackRunning() const { return startAttackTimer; }
    bool IntervalArmed() const { return startAttackInIntervals; }
    int SearchIndex() const { return searchIndex; }
    int StrafeDir() const { return strafeDir; }
    engine::Vec3 SearchLocation() const { return searchLocation; }
    engine::Vec3 LastEnemyPos() const { return lastEnemyPos; }
    /// Radius of the nearest-point search next to an unreachable enemy (from the enemy's collider size).
    float CollSize() const { return collSize; }

    static constexpr int checkPathFrames = 3;

protected:
    void OnStart() override;
    void OnStateEnter() override;
    void OnStateExit() override;
    void OnUpdate() override;

private:
    // The frame's steps.
    void UpdateAttackTimer(TovekAI& ai);
    void UpdateIntervalTimer(TovekAI& ai);
    void CallOthers(TovekAI& ai);
    void WithEnemy(TovekAI& ai, engine::SceneObject& enemy);
    void WithoutEnemy(TovekAI& ai);
    // Fighting.
    void Engage(TovekAI& ai, engine::SceneObject& enemy);
    void RegisterWithManager(TovekAI& ai, engine::SceneObject& enemy);
    bool CheckReachable(TovekAI& ai, engine::SceneObject& enemy);
    void Reachable(TovekAI& ai, engine::SceneObject& enemy, float minDistance, float backDistance);
    void NotReachable(TovekAI& ai, engine::SceneObject& enemy, float minDistance, float backDistance);
    void Chase(TovekAI& ai, engine::Vec3 point, bool idleOnArrival);
    void Attack(TovekAI& ai, engine::SceneObject& enemy);
    void IdlePosition(TovekAI& ai);
    void MoveBackwardsFromTarget(TovekAI& ai);
    // Strafing.
    void TriggerStrafe();
    void StrafeWait(TovekAI& ai);
    void StrafeStep(TovekAI& ai, engine::SceneObject& enemy);
    void StopOrChangeStrafe(TovekAI& ai);
    engine::Vec3 StrafeSidePoint(const TovekAI& ai, engine::Vec3 side) const;
    bool StrafeBlocked(TovekAI& ai, engine::SceneObject& enemy, engine::Vec3 side) const;
    // The lost enemy.
    void GoToLocation(TovekAI& ai, engine::Vec3 location, bool checkingCalledPosition);
    void NoTarget(TovekAI& ai);
    void Search(TovekAI& ai);
    void NextSearchPoint(TovekAI& ai);
    void EndSearch(TovekAI& ai);
    void LeaveEnemyManager(TovekAI& ai);
    // Audio.
    void PrepareChaseAudio(TovekAI& ai);
    void PlayChaseAudio(TovekAI& ai);
    void PlayMoveToAttackAudio(TovekAI& ai);
    void AttackIdleAudio(TovekAI& ai);
    void PlayClip(TovekAI& ai, AudioScriptable::AudioType type);
    // Helpers.
    void RestoreAvoidancePriority(TovekAI& ai) const;
    bool RayHitsOther(const TovekAI& ai, engine::Vec3 origin, engine::Vec3 direction, float length, int mask) const;
    static float Draw(engine::Vec2 range);

    engine::Ref<TovekAIEnemyManager> enemyManager;
    engine::Ref<engine::SceneObject> previousEnemy;
    bool registeredInIntervals = false;
    bool isAddedToManagerInAttacks = false;
    int defaultAvoidancePriority = -1;  // -1 until the behaviour has started

    int checkPathElapsed = 0;
    int strafeDir = 0;  // 0 left, 1 right
    int strafeCheckPathElapsed = 0;
    int searchIndex = 0;

    bool idle = false;
    bool startAttackTimer = false;
    bool startAttackInIntervals = false;
    bool targetChangedTag = false;
    bool isStrafing = false;
    bool isStrafeWait = false;
    bool turningToTarget = false;
    bool returnedToAlert = false;
    bool isSearching = false;
    bool isEndingSearch = false;
    bool isReachable = false;
    bool playChaseAudio = false;
    bool chaseAudioPlayed = false;
    bool moveToAttackAudioPlayed = false;
    bool returnPatrolAudioPlayed = false;
    bool attackIdleClipPlaying = false;

    float attackDuration = 0.0f;
    float _attackDuration = 0.0f;
    float attackIntervalTime = 0.0f;
    float attackIntervalElapsed = 0.0f;
    float callOthersElapsed = 0.0f;
    float _timeToReturnAlert = 0.0f;
    float strafeDuration = 0.0f;  // -1: endless
    float strafeElapsed = 0.0f;
    float strafeWaitDuration = 0.0f;
    float strafeWaitElapsed = 0.0f;
    float searchTimeElapsed = 0.0f;
    float endSearchElapsed = 0.0f;
    float attackIdleAudioElapsed = 0.0f;
    float attackIdleAudioChosenTime = -1.0f;
    float collSize = 0.0f;

    engine::Vec3 targetPosOnAttack{0.0f};
    engine::Vec3 lastEnemyPos{0.0f};
    engine::Vec3 searchLocation{0.0f};
    engine::Vec3 closestPointToTarget{0.0f};
    engine::Vec3 enemyPoint{0.0f};
};

}  // namespace game::TovekAISpace
