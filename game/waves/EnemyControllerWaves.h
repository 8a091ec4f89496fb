#pragma once
// EnemyControllerWaves: an enemy kid of the waves mode, regular or boss. The spawner hands it a standing spot: a
// first-wave enemy already stands there, faces the turret and starts attacking 0.5, 1 or 1.5 s later; any other
// waits 1 s and walks there on the navigation mesh, turning along its walk, and attacks on arrival. Attacking, it
// keeps facing the turret; its throw animation shows the stone in hand and throws it (BallLauncher.FireBall). When
// the turret is destroyed it cheers (Victory), when the level is won it takes its defeat pose.
//
// Water lowers its health and its bar (as a share of its full health). At zero it counts one kill (regular or boss)
// exactly once, frees its spot, hops back 2 m over 0.6 s, drops a coin worth 1 at 1.5 s and vanishes at 2 s.
// "StateId" on its animator is the state's id (Movement 1, Attacking 2, Death 3, Victory 4, Defeat 5 by default).

#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Image;
class NavMeshAgent;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class BallLauncher;
class BossDestinationPoint;
class DestinationPoint;
class HitEffect;
class LevelManagerWaves;
class StaticFPSController;

class EnemyControllerWaves final : public engine::Component {
    SOAK_COMPONENT(EnemyControllerWaves)
public:
    enum class CharacterStates { Movement = 0, Attacking = 1, Death = 2, Victory = 3, Defeat = 4 };
    enum class EnemyType { Enemy = 0, Boss = 1 };

    /// The pauses a first-wave enemy draws from before it attacks, seconds.
    static constexpr float kFirstWavePauses[] = {0.5f, 1.0f, 1.5f};
    static constexpr float kWalkStartDelay = 1.0f;
    static constexpr float kHopSeconds = 0.6f;
    static constexpr float kHopDistance = 2.0f;
    static constexpr float kHopHeight = 0.7f;
    static constexpr float kCoinDelay = 1.5f;
    static constexpr float kRemoveDelay = 2.0f;
    /// Turn rate factor of FaceTarget (per second).
    static constexpr float kFaceTurnRate = 5.0f;

    engine::Ref<engine::Transform> _targetTransform;
    CharacterStates _currentState = CharacterStates::Movement;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Collider> _collider;
    /// Full health. [> 0]
    float health = 100.0f;
    float _remainingHealth = 100.0f;
    /// The health bar's fill (its parent object is the bar).
    engine::Ref<engine::Image> healthImage;
    engine::Ref<HitEffect> hitEffect;
    /// Dropped on death; carries AddCoin.
    engine::TemplateRef coin;
    int movementStateId = 1;
    int attackingStateId = 2;
    int deathStateId = 3;
    int victoryStateId = 4;
    int defeatStateId = 5;
    engine::Ref<engine::SceneObject> stoneInHand;
    engine::Ref<engine::AudioSource> splashSound;
    engine::Ref<engine::AudioSource> deathSound;
    engine::Vec3 _previousPos{0.0f, 0.0f, 0.0f};
    float _currentSpeed = 0.0f;
    engine::Ref<BallLauncher> _ballLauncher;
    engine::Ref<DestinationPoint> _assignedDestination;
    engine::Ref<BossDestinationPoint> _assignedDestinationBosses;
    bool _startUpdateWorking = false;
    engine::Ref<StaticFPSController> _staticFPSController;
    engine::Ref<LevelManagerWaves> _levelManager;
    bool hasMovedBack = false;
    EnemyType enemyType = EnemyType::Enemy;

    bool IsDead() const { return _isDead; }
    CharacterStates CurrentState() const { return _currentState; }

    void InIt();
    void AssignDestinationPoint(DestinationPoint* destinationPoint, bool shouldSetDefault);
    void AssignDestinationPointForBosses(BossDestinationPoint* destinationPoint);
    void ShouldWaitAndAttack();
    /// Starts the per-frame logic and attacks when the spot is reached (a first-wave enemy stands on it).
    void ShouldStartAttack();
    void ChangeCurrentState(CharacterStates state);
    void CheckCurrentState();
    void ReceiveDamage(float damage);
    void Defeated();
    void Attack() { ChangeCurrentState(CharacterStates::Attacking); }
    void EnableStoneInHand();
    void DisableStoneInHand();
    void InstantiateCoin();
    void RemoveSeat();
    void DieWithFallAway();
    void SimpleDie();
    void FaceTarget();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { StopAllRoutines(); }

private:
    engine::Routine WalkToSpot(engine::Vec3 spot);
    engine::Routine MoveBack();
    int StateId(CharacterStates state) const;
    bool ReachedSpot() const;
    void ArriveAndAttack();
    void MovementStep();
    void AttackingStep();
    void LerpDie();
    void CountKill();
    void StopAgent();

    bool _isDead = false;
};

REFLECT_ENUM(EnemyControllerWaves::CharacterStates, Movement, Attacking, Death, Victory, Defeat);
REFLECT_ENUM(EnemyControllerWaves::EnemyType, Enemy, Boss);

}  // namespace game
