#pragma once
// EnemyCoverController: the behaviour of one enemy kid of a cover. It holds an idle pose until alerted (a first
// hit, its cover's group alert or the cover's random-fire pick); then an armed enemy loops warning -> aim -> shot
// -> pause (optionally changing spot before every cycle), and an unarmed seeker turns or sweeps with its sight cone
// (EnemyVisionSystem) until it catches the player or is shot down. It takes damage, dies with effects, a coin and
// the cover-mode quest counters, hands its cover over to the next enemy and celebrates the player's death. The last
// enemy of the last cover holds at zero health until the kill camera's bullet hits it.
//
// Timing (scaled seconds): "WeaponCheck" 0.3 after start; firing cycle 0.8 warning, 0.45 "Shoot", 0.2 aim, shot,
// 1.0, [0.4 expression, half the time], `firingDelay`; spot change 0.5 run + 1.0 idle; death: OnEnemyDeath at once,
// coin ("InstantiateCoin") at 1, object destroyed at 5.
//
// After death (state Dead, `isDead`) damage is ignored, the per-frame work stops and the sight is closed for good.
// Sections of the .cpp: lifecycle; state; alert and firing loop; search; spot change; damage and death; setters.

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/LayerMask.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cover/EnemyAnimationStates.h"
#include "game/cover/EnemyDefaultBehaviour.h"
#include "game/cover/EnemyVictoryBehaviour.h"
#include "game/cover/ShootDirection.h"
#include "game/cover/SoundsStr.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CoverHandler;
class EnemyHealthCanvas;
class EnemyVisionSystem;
class HitEffect;
class PlayerCoverController;
class WeaponManager;

class EnemyCoverController final : public engine::Component {
    SOAK_COMPONENT(EnemyCoverController)
public:
    /// Raised at every cover enemy's death, before anything else of the death happens.
    static inline engine::Event<> OnEnemyDeath;

    /// Set at death.
    bool isDead = false;
    /// The character's animator.
    engine::Ref<engine::Animator> anim;
    EnemyAnimationStates currentState = EnemyAnimationStates::Null;
    /// The character object that is turned, moved and measured (the templates make it the enemy's own object).
    engine::Ref<engine::SceneObject> enemyPlayer;
    /// Run speed, units per second. [>= 0]
    float runningSpeed = 2.0f;
    /// Side from which the player shoots at it; set by the cover.
    ShootDirection shootDirection = ShootDirection::Right;
    /// Idle pose; set by the cover.
    EnemyDefaultBehaviour defaultBehaviour = EnemyDefaultBehaviour::Idle1;
    /// Celebration; set by the cover.
    EnemyVictoryBehaviour victoryBehaviour = EnemyVictoryBehaviour::None;
    /// Layers on which the player's position is looked up.
    engine::LayerMask playerMask;
    /// Search turn rate, degrees per second. [>= 0]
    float rotationRateY = 1.2f;
    /// +1 or -1; set by the cover.
    float rotationDirection = 1.0f;
    /// Search by sweeping between `minRotation` and `maxRotation`; set by the cover.
    bool shouldRotateHalf = false;
    /// Sweeps done.
    int halfRotationCount = 0;
    /// Sweeps before switching to full turning. [>= 1]
    int maxHalfRotations = 6;
    /// Sweeping is over: turn round instead.
    bool useFullRotation = false;
    /// Ends of the sweep, yaw in degrees.
    float minRotation = 0.0f;
    float maxRotation = 0.0f;
    /// Yaw the sweep is heading for, degrees.
    float currentTarget = 0.0f;
    /// Turn toward the player when hit while searching; set by the cover.
    bool shouldFindPlayerOnHit = false;
    /// Such a turn is in progress.
    bool shouldStartSearchingPlayerOnHit = false;
    /// The enemy has been alerted (by a hit or by its cover).
    bool _firstHit = false;
    /// The hit pulse is running.
    bool _hitRoutineRunning = false;
    /// The player's death has been noticed.
    bool _playerIsDead = false;
    /// Current health; set by the cover.
    float health = 0.0f;
    /// Starting health; set by the cover.
    float _defaultHealth = 0.0f;
    /// Armed enemy (firing loop) or unarmed seeker (search).
    bool hasWeapon = false;
    /// May change spot before every firing cycle, or every 500 search steps.
    bool canChangePos = false;
    /// Pause at the end of every firing cycle, seconds. [>= 0]
    float firingDelay = 1.5f;
    /// `enemyPlayer`'s position at start.
    engine::Vec3 _defaultSpawningPos{0.0f};
    /// Alternates at every spot change: set = run back to the start spot.
    bool _moveToDefaultPos = false;
    /// Scale of the hit pulse.
    engine::Vec3 scaleUp{1.3f, 1.3f, 1.3f};
    /// Duration of the hit pulse's swell, seconds. [> 0]
    float scaleTime = 0.1f;
    /// `enemyPlayer`'s local scale at start.
    engine::Vec3 _defaultScale{1.0f};
    /// Hit reaction (optional).
    engine::Ref<game::HitEffect> hitEffect;
    /// Coin dropped 1 s after death.
    engine::TemplateRef coin;
    /// The enemy that ends the level; set by the cover.
    bool _isLastEnemyOnLastCover = false;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<EnemyVisionSystem> _enemyVisionSystem;
    engine::Ref<WeaponManager> _weaponManager;
    /// Its cover; set by the cover.
    engine::Ref<CoverHandler> _coverHandler;
    /// The player's position as last learned.
    std::optional<engine::Vec3> _playerPos;
    /// Run on the navigation mesh (the agent is sent to the spot of the current spot change).
    bool usingNavMesh = false;
    engine::Ref<engine::NavMeshAgent> agent;
    /// Destination of the agent: the spot of the current spot change.
    engine::Vec3 _agentTarget{0.0f};
    engine::Ref<EnemyHealthCanvas> _enemyHealthCanvas;
    engine::Ref<engine::AudioSource> _audioSource;
    /// Death cry.
    SoundsStr hurtSounds;
    /// The running seek-expression routine (empty: none).
    engine::RoutineHandle seekExpressionCoroutine;
    /// The health bar's punch is running.
    bool isHealthScaleing = false;
    /// Next seek expression, 0..3.
    int expressionIndex = 0;
    /// The firing loop runs.
    bool FiringRoutineRunning = false;
    /// The search routine runs.
    bool SeekRoutineRunning = false;
    /// A spot change runs.
    bool ChangePositionRoutineRunning = false;
    /// The last enemy is at zero health and waits for the kill-camera bullet.
    bool isHeadShotReady = false;

    // ---- Operations (the cover, the player's projectiles, weapons and the kill camera call them) ----
    /// Damage from the player's projectile; `isLastBullet` is the projectile's kill-camera flag.
    void ReceiveDamage(float damage, bool isLastBullet);
    /// Plays `hitEffect` (if set) and the hit pulse unless it runs.
    void HitEffect();
    /// The alert.
    void FirstBulletHit();
    void ChangeAnimationState(EnemyAnimationStates state);
    /// Calm-down of the random-fire cycle: unless dead, back to Idle with the canvas (and a seeker's cone) hidden.
    void StopRandomFire();
    void SetDefaultBehaviour(EnemyDefaultBehaviour behaviour);
    /// Stores the celebration; with `start` it begins.
    void SetVictoryBehaviour(EnemyVictoryBehaviour behaviour, bool start);
    void SetEnemyHealth(float value);
    void SetShouldRotateHalf(bool value);
    /// Sweep range from the bearing to the player: [b - 10, b + 120] turning right, [b + 10, b - 120] turning left.
    void SetupDynamicRotationRange();
    void SetIsLastEnemyOnLastCover();
    void SetShouldFindPlayerOnHit(bool value);
    void AssignRespectiveCover(CoverHandler* cover);
    /// Forgets `_playerPos`.
    void ResetPlayerPositionForEnemy();
    /// Animator integer "Expression".
    void SetExpression(int value);
    void SetAnimBool(std::string_view name, bool value);
    /// Weights of the layers "LowerBody" and "Arms".
    void SetSitWeights(int lowerBody, int arms);
    void EnableDisableHealthCanvas(bool show);
    /// For the last enemy at zero health: switches the kill camera on, following `bulletTarget`. Returns
    /// `isHeadShotReady`.
    bool TryEnableBulletCamera(engine::Transform* bulletTarget);
    /// For the last enemy: clears `isHeadShotReady` and switches the kill camera off.
    void DisableBulletCamera();
    bool IsLastEnemyOnLastCover() const { return _isLastEnemyOnLastCover; }
    bool IsHeadShotReady() const { return isHeadShotReady; }
    /// The spot change: alternately to the start spot and to a random point within 1 unit.
    engine::Routine ChangeSpotRoutine();

    // ---- Delayed calls ----
    /// 0.3 s after start: an unarmed enemy's weapon manager is told it has no weapon.
    void WeaponCheck();
    /// 1 s after death: the coin, worth 1.
    void InstantiateCoin();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine FiringRoutine();
    engine::Routine SeekRoutine();
    engine::Routine PauseWhileTurningToPlayer();
    engine::Routine SeekExpressionRoutine(int count);
    engine::Routine HitPulseRoutine();
    void Die();
    void AdvanceCoverQuest();
    void PlayDeathCry();
    void ClearStateBools();
    void SetLayer1Weight(float weight);
    engine::Transform* CharacterTransform() const;
    /// The current player's position (the live player while there is one, else the last learned one).
    std::optional<engine::Vec3> CurrentPlayerPosition() const;
    /// The same for a player already looked up (null: none).
    std::optional<engine::Vec3> PlayerPosition(const PlayerCoverController* player) const;
    /// Turns the character to face the player with a further yaw of -2.5 degrees.
    void AimAtPlayer();
    /// The same towards a position already looked up (none: no turn).
    void AimAt(std::optional<engine::Vec3> player);
    /// Turns the character about the up axis to face `point` (its height ignored).
    void FaceYaw(engine::Vec3 point);
    void ShowSightCone(bool show);
    void HealthCanvasPunch();
    bool RegistryPresent() const;
    bool PlayerIsDead() const;

    engine::RoutineHandle firingRoutine_;
    engine::RoutineHandle seekRoutine_;
    engine::RoutineHandle hitPulseRoutine_;
    bool pauseRoutineRunning_ = false;
    bool warnedNoSettings_ = false;
};

}  // namespace game
