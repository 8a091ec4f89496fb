#pragma once
// TovekAI: the component that makes a character an AI fighter. It runs a ten-state machine and, for every state,
// holds a slot: a sibling behaviour component (a TovekAIBehaviour) that alone drives the fighter in that state.
// Exactly one slot behaviour is enabled at a time; a state whose slot is empty keeps the previous behaviour on.
// The core senses enemies, keeps the current enemy and its distances, takes hits, knock-outs, deaths, distractions
// and attack orders, dies by ragdoll or death animation (and is revived by ChangeState), and offers movement,
// turning, navigation, animation and audio services to the behaviours, which never drive the agent, the animator
// or the voice directly.
//
// Slots by state: normal/alert -> companionBehaviour in companion mode, else normalStateBehaviour /
// alertStateBehaviour; attack/returningToAlert -> coverShooterBehaviour in cover-shooter mode, else
// attackStateBehaviour; goingToCover, surprised, distracted, hit -> their own; sawAlertTag -> the behaviourScript of
// the alert tag named sawAlertTagName; death -> nothing is switched. The slot is checked every frame, so a slot
// changed at run time takes effect on the next frame.
//
// Every frame: visionT; the root-motion pull of the agent; CheckState, VisionCheck, SurroundingsCheck; the
// location-move and knock-out bookkeeping; the hit cooldown; centerPosition back to its default outside
// goingToCover. Operations on a dead or disabled fighter are ignored, except ChangeState, which revives it.
// Delayed calls: "DestroyMe" (destroyOnDeath, timeBeforeDestroy after death) and "DeathDollCall" (DeathDoll).
//
// The implementation is split by concern: TovekAI.cpp (lifecycle, frame, slots), TovekAIStates.cpp (state
// changes and orders), TovekAISenses.cpp (vision, contact, lines of sight), TovekAIMovement.cpp (MoveTo, turning,
// waypoints), TovekAINavigation.cpp (navigation queries), TovekAIRagdoll.cpp (death, ragdoll), TovekAIAudio.cpp.

#include <array>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/LayerMask.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "game/fighters/FighterRoster.h"
#include "game/fighters/TovekAIAnimationManager.h"
#include "game/fighters/TovekAIAudioScriptable.h"
#include "game/fighters/TovekAIVision.h"
#include "game/fighters/TovekAIWaypoints.h"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
struct RaycastHit;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class TovekAI final : public engine::Component {
    SOAK_COMPONENT(TovekAI)
public:
    enum class State {
        normal = 0,
        alert = 1,
        attack = 2,
        goingToCover = 3,
        sawAlertTag = 4,
        returningToAlert = 5,
        surprised = 6,
        distracted = 7,
        hit = 8,
        death = 9
    };
    /// A behaviour component of this object filling a state's slot (any component may: the flee behaviour sits in
    /// the attack slot). Empty: the state keeps the previous behaviour enabled.
    using Slot = engine::Ref<engine::Component>;
    using Clip = TovekAISpace::AudioScriptable::Clip;
    using AudioType = TovekAISpace::AudioScriptable::AudioType;

    // ---- Settings (content), in declared order ----

    /// The animator's root motion moves the fighter; the navigation agent only follows.
    bool useRootMotion = false;
    /// Offset from the fighter's position to its centre (eye/chest point) used by every sense and ray; the cover
    /// behaviour lowers it while in cover.
    engine::Vec3 centerPosition{0.0f, 1.2f, 0.0f};
    bool showCenterPosition = true;  ///< Editor drawing; not read.
    /// Ground for ValidateYPoint; an empty mask becomes all layers when the fighter starts.
    engine::LayerMask groundLayers = engine::LayerMask::Everything();
    /// The fighter's clip lists ("aiaudio:<name>").
    engine::AssetRef<TovekAISpace::AudioScriptable> audioScriptable;
    /// The fighter's voice; taken from the object or added when the fighter starts. It never plays on its own.
    engine::Ref<engine::AudioSource> agentAudio;
    TovekAISpace::Waypoints waypoints;
    TovekAISpace::Vision vision;
    /// Sense enemies touching the fighter (a sphere around the centre, every fifth frame).
    bool checkEnemyContact = false;
    /// Metres. [>= 0]
    float enemyContactRadius = 1.2f;
    bool showEnemyContactRadius = false;  ///< Editor drawing; not read.
    /// Never takes hostile targets on its own (alert tags still work); cleared when an enemy is set.
    bool friendly = false;
    /// Register with the scene's distance culler in normal and alert.
    bool distanceCull = false;
    /// Played by the distance culler when it disables the component or re-activates the object.
    std::string animToPlayOnCull;
    /// An enemy without a complete navigation path is ignored (IgnoreEnemy).
    bool ignoreUnreachableEnemy = false;
    /// Points to retreat to when an enemy is ignored; zero points are replaced by the start position.
    std::vector<engine::Vec3> fallBackPoints;
    bool showPoints = false;  ///< Editor drawing; not read.
    // Warning switches; only warnEmptyAudio has an effect.
    bool warnEmptyBehavioursOnStart = true;
    bool warnEmptyAnimations = true;
    bool warnEmptyAudio = false;
    bool warnAnomaly = true;
    /// Start in normal; otherwise in alert.
    bool useNormalStateOnAwake = false;
    Slot normalStateBehaviour;
    /// Twin of useNormalStateOnAwake: exactly one of the two is on (validated at wake).
    bool useAlertStateOnAwake = false;
    Slot alertStateBehaviour;
    /// Slot of attack and returningToAlert when coverShooterMode is off.
    Slot attackStateBehaviour;
    /// Fight with the cover shooter instead of the attack behaviour.
    bool coverShooterMode = false;
    /// Slot of attack and returningToAlert in cover-shooter mode.
    Slot coverShooterBehaviour;
    Slot goingToCoverBehaviour;
    /// React to a first sighting in normal with the surprised state.
    bool useSurprisedState = false;
    Slot surprisedStateBehaviour;
    /// Distractions are accepted.
    bool canDistract = true;
    Slot distractedStateBehaviour;
    /// Order among fighters reached by one distraction (lowest first).
    float priorityLevel = 50.0f;
    /// A distraction first switches the fighter to alert.
    bool turnAlertOnDistract = false;
    /// Play the Distracted clip when distracted.
    bool playDistractedAudios = false;
    /// Limit hit reactions to maxHitCount within the cooldown window.
    bool useHitCooldown = false;
    /// Hit reactions allowed within the window. [>= 0]
    int maxHitCount = 3;
    /// Seconds without a hit after which the count resets. [>= 0]
    float hitCooldown = 5.0f;
    Slot hitStateBehaviour;
    /// Death animation when no ragdoll is used.
    std::string deathAnim;
    /// Its cross-fade time, seconds. [>= 0]
    float deathAnimT = 0.25f;
    bool playDeathAudio = false;
    /// Radius in which a dying fighter calls others, metres. [>= 0]
    float deathCallRadius = 10.0f;
    /// Layers searched for fighters to call on death.
    engine::LayerMask agentLayersToDeathCall;
    bool showDeathCallRadius = false;  ///< Editor drawing; not read.
    /// Invoked on death.
    engine::BoundEvent deathEvent;
    /// Die as a ragdoll.
    bool useRagdoll = false;
    /// No extra force on the ragdoll.
    bool useNaturalVelocity = false;
    /// Ragdoll hip; receives the death force.
    engine::Ref<engine::Transform> hipBone;
    /// Impulse on the hip at death, in the fighter's local space.
    engine::Vec3 deathRagdollForce{0.0f};
    /// Destroy the object timeBeforeDestroy seconds after death; otherwise only disable the component.
    bool destroyOnDeath = false;
    /// Seconds. [>= 0]
    float timeBeforeDestroy = 5.0f;
    /// Follow and guard a companion target.
    bool companionMode = false;
    /// The followed target; at start the object tagged "Player" in companion mode.
    engine::Ref<engine::Transform> companionTo;
    /// Slot of normal and alert in companion mode.
    Slot companionBehaviour;

    // ---- State the behaviours read and write ----

    engine::Ref<engine::NavMeshAgent> navmeshAgent;
    State state = State::normal;
    /// Index of the current waypoint; -1 at start.
    int waypointIndex = -1;
    /// Result of the last path test.
    bool isPathReachable = false;
    /// Where the patrol or the distraction goes.
    engine::Vec3 endDestination{0.0f};
    State previousState = State::normal;
    /// The enemy being fought, or none.
    engine::Ref<engine::SceneObject> enemyToAttack;
    /// Where to look for an enemy; zero = nothing to check (and while the enemy is in sight).
    engine::Vec3 checkEnemyPosition{0.0f};
    /// Scaled time when the enemy was last seen.
    float captureEnemyTimeStamp = 0.0f;
    /// The enemy collider's point closest to the fighter's centre.
    engine::Vec3 enemyColPoint{0.0f};
    /// An attack order is active (Attack / StopAttack).
    bool isAttacking = false;
    /// Squared and plain distance from the fighter's position to the snapped enemyColPoint.
    float distanceToEnemySqrMag = 0.0f;
    float distanceToEnemy = 0.0f;
    engine::Vec3 enemyPosOnSurprised{0.0f};
    std::string sawAlertTagName;
    engine::Vec3 sawAlertTagPos{0.0f};
    engine::Ref<engine::Transform> sawAlertTagObject;
    /// A location move (MoveToLocation) is pending.
    bool movedToLocation = false;
    /// A pending location move was dropped: the patrol picks its next destination.
    bool ignoreMoveToLocation = false;
    bool stayIdle = false;
    bool isIdle = false;
    /// Set by Hit for the hit behaviour.
    bool hitRegistered = false;
    engine::Ref<engine::SceneObject> hitEnemy;
    /// Raised by every KnockOut.
    int knockOutRegister = 0;
    bool hitWhileInCover = false;
    bool tookCover = false;
    bool callOthersOnHit = false;
    /// The alert patrol does not return to normal while this is set.
    bool stayAlertUntilPos = false;
    bool isFleeing = false;
    /// centerPosition as it was at start.
    engine::Vec3 defaultCenterPos{0.0f, 1.2f, 0.0f};
    /// Position at start.
    engine::Vec3 StartPosition{0.0f};
    /// The navigation corner being walked to.
    engine::Vec3 pathCorner{0.0f};

    // References taken at start.
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::NavMeshPath path;
    TovekAISpace::AnimationManager animManager;

    // ---- State changes and orders (TovekAIStates.cpp) ----

    /// Stores the state and enables its slot; tells the culler. A value outside the enum logs
    /// "Trying to set state to a value that is not defined." and changes nothing.
    void SetState(State newState);
    /// "normal" or "alert": enables the fighter and its agent, cancels a pending destruction or ragdoll death,
    /// switches the ragdoll off (poses restored when dead) and sets the state. Revives a dead fighter.
    void ChangeState(const std::string& newState);
    /// Enables `passed` and disables the other slots and the alert-tag behaviours (see the .cpp).
    void EnableBehaviour(engine::Component* passed);
    /// Enables the slot of the current state.
    void CheckState();
    void Hit(engine::SceneObject* enemy = nullptr, bool callOthers = false);
    void KnockOut(engine::SceneObject* enemy = nullptr, bool callOthers = false);
    /// `typeOfHit` "hit" or "knockout".
    void TurnToHitState(std::string_view typeOfHit, engine::SceneObject* enemy, bool callOthers);
    /// Dies; `comingFromDeathDoll` only from the delayed ragdoll death.
    void Death(bool callOthers = false, engine::SceneObject* enemy = nullptr, bool comingFromDeathDoll = false);
    /// Plays the death animation now and dies as a ragdoll `timeToRagdoll` seconds later ("DeathDollCall").
    void DeathDoll(float timeToRagdoll, bool callOthers = false, engine::SceneObject* enemy = nullptr);
    /// The delayed part of DeathDoll.
    void DeathDollCall();
    void CallOthersOnDeath(bool callOthers, engine::SceneObject* enemy);
    void RagdollOrDeathAnim();
    /// Sends the fighter to look at `location` (the distraction source's position).
    void Distract(engine::Vec3 location, bool playAudio = false);
    /// Attack order (enemy manager, cover behaviours); needs an enemy.
    void Attack();
    void StopAttack() { isAttacking = false; }
    /// Takes `enemy` unless another one is set that does not lie inside enemy's hierarchy.
    void SetEnemy(engine::SceneObject* enemy, bool turnStateToAttack = true, bool randomizePoint = false);
    /// SetEnemy for scripts, with its checks logged.
    void SetTarget(engine::SceneObject* enemy, bool randomizePoint = false, bool applyAttackVisionForFrame = false);
    /// Drops the enemy (unreachable) and retreats to a random fall-back point.
    void IgnoreEnemy(engine::Collider* collider);
    /// A first sighting in normal: surprised, or attack without the surprised state.
    void Surprised();
    void TurnToAttackState();
    /// In normal and alert: the patrol walks to `location` (or a random point near it).
    void MoveToLocation(engine::Vec3 location, bool randomize = false);
    void IgnoreMoveToLocation();
    void StayIdle();
    void IgnoreStayIdle() { stayIdle = false; }
    bool IsIdle() const;
    /// In companion mode: whether `enemy` lies inside the companion target's hierarchy.
    bool IsCompanion(const engine::SceneObject* enemy) const;
    /// Whether the fighter is alive (not in death).
    bool IsDead() const { return state == State::death; }
    /// Whether the scene's distance culler has the fighter registered.
    bool CheckDistanceCulling() const;
    void PrintWarning() {}

    // ---- Death and ragdoll (TovekAIRagdoll.cpp) ----

    void DestroyMe();
    void CancelDestroy();
    void CancelDeathDoll();
    /// The ragdoll colliders (every collider below the fighter except its own), collected when first needed.
    const std::vector<engine::Ref<engine::Collider>>& GetRagdollColliders();
    /// Collects the colliders again and returns their transforms.
    std::vector<engine::Ref<engine::Transform>> GetRagdollTransforms();
    /// Capsule and animator off; ragdoll colliders solid, their bodies dynamic.
    void EnableRagdoll();
    /// Ragdoll colliders triggers, bodies still and kinematic (local poses restored with `reset`); capsule and
    /// animator on again.
    void DisableRagdoll(bool reset);

    // ---- Senses (TovekAISenses.cpp) ----

    /// The fighter's centre in the world: position + centerPosition.
    engine::Vec3 Center() const;
    /// The view direction: the forward of vision.head, or of the fighter.
    engine::Vec3 ViewDirection() const;
    void VisionCheck();
    void SurroundingsCheck();
    void SawAlertTag(engine::Collider& alertObj, int index);
    /// The contact sense's search (every fifth call); the object found or null.
    engine::SceneObject* CheckSurroundingForTarget();
    /// Line of sight to `go` scored over its colliders (see the .cpp); true when the score reaches the minimum.
    bool RayCastObjectColliders(engine::SceneObject& go, int layersToHit, int minDetectionScore);
    /// One all-hits ray from `startDir` along `targetDir` (the names say origin and direction): true when the first
    /// hit outside the fighter's own hierarchy belongs to `target`'s hierarchy (either way).
    bool CheckTargetVisibleWithRay(const engine::SceneObject& target, engine::Vec3 startDir, engine::Vec3 targetDir,
                                   float rayDistance, int layers);
    /// Three probes (two side rays and a thin sphere cast) towards enemyColPoint; null gives false.
    bool CheckObjectCompletelyVisible(const engine::SceneObject* go, int layersToHit, int minDetectionScore);
    /// Cone angle and range the distracted state uses: those of previousState (0 for other states).
    float PreviousStateVAngle() const;
    float PreviousStateVRange() const;

    // ---- Movement (TovekAIMovement.cpp) ----

    /// One frame of walking towards `location` along a fresh path; true when arrived. `dir` "front",
    /// "backwards", "left" or "right"; closestPointDistance <= 0 disables the nearest-point fallback.
    bool MoveTo(engine::Vec3 location, float moveSpeed, float turnSpeed, std::string_view animName, float animT,
                std::string_view dir = "front", float closestPointDistance = 0.0f);
    bool GoToCorner(std::string_view animName, float animT, float moveSpeed, float turnSpeed, std::string_view dir);
    /// Takes the next queued corner as pathCorner.
    void GetNextCorner();
    /// One frame of turning about the vertical towards `location`.
    void RotateTo(engine::Vec3 location, float speed);
    /// One frame of turning in place; true when facing `location` (cosine >= 0.97).
    bool TurnTo(engine::Vec3 location, std::string_view leftTurnAnim, std::string_view rightTurnAnim, float animT,
                float turnSpeed, bool playAnims);
    /// "right" gives the right turning animation of the state (normal or other), anything else the left one.
    std::string GetTurnAnim(std::string_view dir) const;
    /// The sign (1, -1 or 0) of (fwd x targetDir) . up.
    static int AngleDir(engine::Vec3 fwd, engine::Vec3 targetDir, engine::Vec3 up);
    /// Steps waypointIndex (wrapping with loop, else staying at the last); endDestination becomes that waypoint.
    engine::Vec3 NextWayPoint();
    /// Whether the current waypoint's facing needs a turn.
    bool CheckWayPointRotation();
    /// One turning step towards the current waypoint's facing; true when done.
    bool WayPointTurning();

    // ---- Navigation queries (TovekAINavigation.cpp) ----

    /// `pos` when the mesh is within 0.3, else the ground below it (groundLayers), else `pos`.
    engine::Vec3 ValidateYPoint(engine::Vec3 pos) const;
    /// The nearest mesh point within `range` (all areas), or the zero point.
    engine::Vec3 GetSamplePosition(engine::Vec3 point, float range) const;
    /// Whether a complete path leads from the fighter to `position`; with `addAsLastCalcPath` `position` becomes
    /// the remembered path target. Sets isPathReachable and fills `path`.
    bool IsPathReachable(engine::Vec3 position, bool addAsLastCalcPath = false);
    /// The nearest reachable mesh point within `range` of `center`; false (result zero) without one.
    bool ClosestNavMeshPoint(engine::Vec3 center, float range, engine::Vec3& result);
    /// A random mesh point about `range` from `point` (range <= -1: twice the agent height); zero when none.
    engine::Vec3 RandomSpherePoint(engine::Vec3 point, float range = -1.0f, bool divideRange = false);
    /// A random patrol point around StartPosition (waypoints.randomizeRadius); endDestination becomes it.
    engine::Vec3 RandomNavMeshLocation();
    /// RandomSpherePoint drawn again while it gives the zero point, at most kMaxPointDraws times; then `fallback`
    /// with the log line "No navigation point found near (x, y, z); using the fallback point.". Behaviours use it
    /// for their search and wander points, so that a fighter with no mesh point in range never hangs.
    engine::Vec3 RandomNonZeroSpherePoint(engine::Vec3 point, float range, bool divideRange, engine::Vec3 fallback);
    bool IsPointOnNavMesh(engine::Vec3 point, float radius) const;
    /// Path length between the snapped points (see the .cpp).
    float CalculateCornersDistanceFrom(engine::Vec3 beginLocation, engine::Vec3 destination);
    /// The nearest mesh edge point (zero when none) and whether one was found.
    bool FindClosestEdge(engine::Vec3 point, engine::Vec3& hitPoint) const;
    /// The same with the edge's normal (pointing from the edge into the mesh).
    bool FindClosestEdge(engine::Vec3 point, engine::NavMeshHit& hit) const;
    /// Agent radius and height (0.5 and 2 without an agent).
    float AgentRadius() const;
    float AgentHeight() const;

    // ---- Audio (TovekAIAudio.cpp) ----

    /// Plays `clip` on the voice (keeps it running when it is already the playing clip); false for none.
    bool PlayAudio(const Clip& clip);
    void StopAudio();
    /// True without an audio asset (warned when warnEmptyAudio).
    bool IsAudioScriptableEmpty();
    /// Keeps an assigned voice, else takes or adds one; play-on-awake off.
    void SetAgentAudio();

    /// Bounded draws of random points: how many tries before a draw gives up and falls back.
    static constexpr int kMaxPointDraws = 30;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnAnimatorMove() override;

private:
    void SetUpComponents();
    void DeathReset();
    void DisableAllSlots();
    void RefreshEnemyDistances();
    /// Gathers the ragdoll colliders, giving each new one its TovekAIRagdollData.
    void CollectRagdollColliders();
    /// Bone colliders triggers, bodies still and kinematic; local poses restored with `reset`.
    void MakeBonesPassive(bool reset);
    void RegisterWithCuller();
    void UnregisterFromCuller();
    /// Vision parameters of the current state (angle 0 / range 0: no vision).
    void VisionParameters(float& angle, float& range) const;
    /// Whether `a` lies in `b`'s hierarchy or `b` in `a`'s.
    static bool SameCharacter(const engine::Transform& a, const engine::Transform& b);
    bool IsHostileTag(std::string_view tag) const;
    /// Drops the remembered path target (MoveTo gave up on it); returns false for MoveTo to pass on.
    bool ForgetPathTarget();
    /// The highest point the fighter looks at: centre height + view height + sight levels.
    float SightHeightLimit() const;
    struct VisionCandidate {
        engine::Collider* collider;
        engine::Vec3 nearest;  // its point nearest to the centre
    };
    /// The vision pass with candidates: the nearest becomes the enemy (or is ignored when unreachable).
    void TakeNearestCandidate(std::span<VisionCandidate> candidates);
    /// Whether the nearest hit outside the fighter (and not at distance 0, or at the zero point when asked)
    /// belongs to `go`.
    bool ProbeScores(std::span<const engine::RaycastHit> hits, const engine::SceneObject& go,
                     bool dropZeroPoints) const;

    engine::Vec3 lastCalcPathTarget_{engine::math::Infinity};  // no path test remembered yet
    std::deque<engine::Vec3> cornersQueue_;
    engine::Vec3 closestPointFor_{engine::math::Infinity};  // the MoveTo target of the last nearest-point search
    engine::Vec3 closestPoint_{0.0f};                       // and the point it found
    bool isturningToCorner = false;
    engine::Ref<engine::Component> lastEnabledBehaviour;
    int visionCheckElapsed = 0;
    int closestPointElapsed = 5;
    int surroundingsElapsed = 0;
    int hitCount = 0;
    float timeOfLastHit = 0.0f;
    std::array<engine::Collider*, 20> visionBuffer_{};
    engine::Ref<engine::Collider> ignoredEnemy;
    engine::Ref<engine::Collider> contactCollider_;  // the collider the last contact search found
    engine::Ref<engine::Transform> visionT;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders_;
    bool ragdollCollected_ = false;
    bool started_ = false;
    bool deathDollCallOthers_ = false;
    engine::Ref<engine::SceneObject> deathDollEnemy_;
    RosterEntry rosterEntry_{*this};
};

REFLECT_ENUM(TovekAI::State, normal, alert, attack, goingToCover, sawAlertTag, returningToAlert, surprised, distracted,
             hit, death);

}  // namespace game
