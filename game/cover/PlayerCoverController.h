#pragma once
// PlayerCoverController: the cover-mode character. The level's current cover hands it a point to reach and an enemy
// to fight (NewCover); it runs there by itself (straight, or along the nav mesh with `usingNavMesh`), takes cover,
// and from then on reacts only to the HUD's shoot button through the three input flags: a press leans it out
// sideways (LeanMoveTime) and turns it to the target, holding keeps it in the Shoot state so the weapon fires once
// the lean is done (0.2 s), a release brings it back behind the cover.
//
// Timings (scaled): lean and return moves LeanMoveTime; exposed to enemies 0.2 s after the press, for 5 frame times;
// rotation freeze 0.3 s after taking cover on the nav mesh; tutorial check 0.5 s after taking cover.
//
// Death: against an armed target the character falls (LevelFailed after 5 s); against an unarmed seeker it flees
// in slow motion (0.4) toward a "Chaser" point 100 units behind it for 2 s, then the level fails after 1.5 s (or the
// scene reloads while the first-time tutorial is pending). The "Chaser" point is placed in world space and is
// destroyed when the controller is enabled again (every level reset restarts it) or destroyed; that enable also
// gives back the content's `usingNavMesh` and the follow camera's motor 0, which the flee changed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/cover/IPlayerStatsAndAnimationGetter.h"
#include "game/cover/SoundsStr.h"

namespace engine {
class Collider;
class NavMeshAgent;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AudioSourcesManager;
class PlayerAnimationController;
class PlayerStats;
class RagdollHandler;
class WeaponManager;

class PlayerCoverController final : public engine::Component, public IPlayerStatsAndAnimationGetter {
    SOAK_COMPONENT(PlayerCoverController)
public:
    /// Seconds of every lean move and turn tween.
    static constexpr float LeanMoveTime = 0.05f;
    /// Animator hash of the float parameter "Running Speed".
    static const int RunningSpeed;

    /// Run to covers with the nav-mesh agent instead of turning and translating.
    bool usingNavMesh = false;
    /// The character's agent (used with `usingNavMesh`).
    engine::Ref<engine::NavMeshAgent> agent;
    /// Optional ragdoll of the model.
    bool hasRagdoll = false;
    engine::Ref<RagdollHandler> ragdollHandler;
    /// The transform that is moved and turned (the character root); its first child is the follow camera's anchor.
    engine::Ref<engine::Transform> player;
    /// Arrival radius at the cover point, units; also the agent's stopping distance. [>= 0]
    float stoppingDistance = 0.2f;
    /// Lean side: +1 to the right, -1 to the left (set by NewCover).
    float coverMovementFactor = 1.0f;
    /// Running speed and agent speed, units per second. [>= 0]
    float runningSpeed = 3.5f;
    /// Hand the follow camera an anchor when enabled.
    bool usingOrbitCamera = false;
    /// The character's hurt, footstep and death audio sources.
    engine::Ref<AudioSourcesManager> audioSourceManager;
    SoundsStr hurtSounds;
    SoundsStr deathSounds;

    /// The player may act on the shoot button (only at a cover with a live target).
    bool canReceiveInput = false;
    /// Input flags written by the HUD, consumed in the next update.
    bool shootBegin = false;
    bool shootPressed = false;
    bool shootEnded = false;
    /// A press began in cover idle and has not been released.
    bool firstInputInitiated = false;
    /// Hit while not in cover idle since the last return to cover (read and cleared by the animation controller).
    bool IsPlayerDamaged = false;
    /// The lean-out routine is active.
    bool _rotationRoutineRunning = false;
    /// The player's local position when it took cover.
    engine::Vec3 _coverTakenPosition{0.0f};
    /// The player's rotation when the last press began.
    engine::Quat _coverTakenRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Siblings and parts fetched when enabled.
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<PlayerAnimationController> _playerAnimationController;
    engine::Ref<WeaponManager> _weaponManager;
    engine::Ref<PlayerStats> _playerStats;
    engine::Ref<engine::Collider> collider;

    // --- Cover chain ---
    /// A new cover point and/or target: the point through AssignNewCoverTarget, then target and lean side.
    /// `targetCover` is not used.
    void NewCover(engine::Transform* targetCover, engine::Transform* movePosition, engine::Transform* targetEnemy,
                  int movementFactor);
    /// Makes `coverPos` the point to run to (input off); the same point again is logged and changes nothing.
    void AssignNewCoverTarget(engine::Transform* coverPos);
    void TakeCover();
    /// Teleports the character (agent off meanwhile); rotation only with `changeRotation`.
    void ChangePlayerPosition(engine::Vec3 position, engine::Quat rotation, bool changeRotation);

    // --- Input ---
    void OnInputBegin();
    void OnInput();
    void OnInputRelease();
    void DisableInputControls();
    void EnableInputControls();
    void Shoot();

    // --- Death ---
    void Death();

    // --- Delayed calls and animation events ---
    void FreezeRotation();
    void TutorialCheck();
    void UnExposePosition();
    void ExposePosition();
    void PlayHurtSound();
    void PlayDeathSound();

    /// Turns `player` about the vertical axis toward `target`, at most 500 degrees per second of frame time.
    void RotatePlayerTowards(engine::Vec3 target);

    // --- Properties ---
    bool IsDead() const { return isDead_; }
    /// The animation controller exists and is in CoverIdle.
    bool IsInCover() const;
    engine::Transform* CurrentEnemyTarget() const { return _assignedTarget.Get(); }
    engine::Transform* AssignedCoverTarget() const { return _assignedCoverTarget.Get(); }
    /// The leaning player is visible to enemies.
    bool ExposePositionToEnemies() const { return exposePositionToEnemies_; }
    /// The flee point made at a death against an unarmed enemy; null otherwise.
    engine::SceneObject* Chaser() const { return chaser_.Get(); }

    PlayerAnimationController* GetPlayerAnimationController() override;
    PlayerStats* GetPlayerStats() override;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnPhysicsStep() override;

private:
    engine::Routine LeanRoutine();
    engine::Routine RunAwayRoutine(float seconds);
    bool IsRunning() const;
    /// `player`, or this object's transform when unset.
    engine::Transform& PlayerTransform() const;
    void PlaySound(const SoundsStr& sounds, bool death);
    void DestroyChaser();

    engine::Ref<engine::Transform> _assignedTarget;
    engine::Ref<engine::Transform> _assignedCoverTarget;
    engine::Ref<engine::SceneObject> chaser_;
    bool isDead_ = false;
    bool exposePositionToEnemies_ = false;
    /// `usingNavMesh` as the content sets it (a flee switches it off until the next enable).
    bool contentUsesNavMesh_ = false;
    engine::RoutineHandle leanRoutine_;
    engine::Tween leanMove_;
    engine::Tween leanTurn_;
};

}  // namespace game
