/*
 * Drives one enemy as a small state machine. An assign call runs InIt to cache the components,
 * then either schedules the attack or starts a walk routine; both end by setting
 * _startUpdateWorking, and from then on OnUpdate measures the speed and runs the step of the
 * current state. ReceiveDamage leads to LerpDie, which settles the kill count, spot and collider
 * at once and leaves the coin and the removal to timers, while OnUpdate starts the hop back.
 * _isDead separates the two lives of the object: once it is set, damage is ignored and no state
 * step runs.
 */
#include "game/waves/EnemyControllerWaves.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/cover/HitEffect.h"
#include "game/foundation/AddCoin.h"
#include "game/waves/BallLauncher.h"
#include "game/waves/DestinationPointsManager.h"
#include "game/waves/EnemySpawnManager.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/WavesSpots.h"

namespace game {

namespace {

// Hashed once, so that the per-frame animator calls pass an integer instead of a string.
const int kStateIdHash = engine::Animator::StringToHash("StateId");
const int kMovementHash = engine::Animator::StringToHash("Movement");

/// The yaw part of a rotation (its x and z parts dropped).
engine::Quat YawOnly(engine::Quat q) {
    // Without x and z the quaternion is shorter than unit length, so it has to be normalized
    // before use: y 0.6 and w 0.6 become about 0.707 each.
    q.x = 0.0f;
    q.z = 0.0f;
    return engine::math::Normalize(q);
}

}  // namespace

void EnemyControllerWaves::OnStart() {
    _levelManager = GetEngine().FindObjectOfType<LevelManagerWaves>();
}

// Both assign calls run this first, and Defeated runs it when no agent is cached. It is a reset as
// well as a lookup: health returns to full and the state to Movement, while _isDead keeps its
// value.
void EnemyControllerWaves::InIt() {
    _animator = GetComponent<engine::Animator>();
    _agent = GetComponent<engine::NavMeshAgent>();
    _ballLauncher = GetComponent<BallLauncher>();
    _staticFPSController = GetEngine().FindObjectOfType<StaticFPSController>();
    if (StaticFPSController* turret = _staticFPSController.Get()) {
        _targetTransform = &turret->GetTransform();
        if (BallLauncher* launcher = _ballLauncher.Get()) launcher->target = _targetTransform;
    }
    _remainingHealth = health;
    _collider = GetComponent<engine::Collider>();
    // Has to follow the animator lookup, or the state id would not reach the animator.
    ChangeCurrentState(CharacterStates::Movement);
    // The rotation is written by MovementStep and FaceTarget, so the agent must not turn the body
    // as well.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->updateRotation = false;
    // Holds OnUpdate back until the walk begins or the first-wave pause is over.
    _startUpdateWorking = false;
    _previousPos = GetTransform().Position();
}

void EnemyControllerWaves::AssignDestinationPoint(DestinationPoint* destinationPoint, bool shouldSetDefault) {
    InIt();
    // For a walker the agent stays off through the start delay; WalkToSpot switches it on again.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    if (shouldSetDefault) {
        if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
        _assignedDestination = destinationPoint;
        ShouldWaitAndAttack();
        return;
    }
    // The spot is kept in both branches because RemoveSeat frees it on death. With a null spot no
    // walk starts, and the enemy stays idle as _startUpdateWorking remains false.
    _assignedDestination = destinationPoint;
    if (destinationPoint) StartRoutine(WalkToSpot(destinationPoint->GetTransform().Position()));
}

void EnemyControllerWaves::AssignDestinationPointForBosses(BossDestinationPoint* destinationPoint) {
    InIt();
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
    _assignedDestinationBosses = destinationPoint;
    if (destinationPoint) StartRoutine(WalkToSpot(destinationPoint->GetTransform().Position()));
}

// Takes the position by value, so the routine does not need the spot object after the delay. The
// agent is looked up again after the wait because a death in between destroys it.
engine::Routine EnemyControllerWaves::WalkToSpot(engine::Vec3 spot) {
    co_await engine::Wait(kWalkStartDelay);
    if (engine::NavMeshAgent* agent = _agent.Get()) {
        agent->SetEnabled(true);
        agent->SetDestination(spot);
        agent->Resume();
    }
    // OnUpdate did not track the position during the delay, so the speed measurement starts afresh
    // from here.
    _previousPos = GetTransform().Position();
    _startUpdateWorking = true;
}

// FaceTarget makes a single partial turn here; the continuous turning begins with AttackingStep
// after the pause.
void EnemyControllerWaves::ShouldWaitAndAttack() {
    FaceTarget();
    // The 3 is the number of entries in kFirstWavePauses, so the two have to change together.
    const float pause = kFirstWavePauses[engine::Random::Range(0, 3)];
    Invoke(&EnemyControllerWaves::ShouldStartAttack, pause);
    engine::Log::Info("{}vvvvvvv", pause);
}

// A first-wave enemy was given no destination, so ReachedSpot is true for want of a path and the
// attack starts at once. Otherwise MovementStep goes on checking for the arrival.
void EnemyControllerWaves::ShouldStartAttack() {
    _startUpdateWorking = true;
    if (ReachedSpot()) ArriveAndAttack();
}

// An agent that is gone, disabled or without a path counts as arrived, since there is nothing left
// to walk. With a stopping distance of 0.5, a remaining 0.5 is already enough.
bool EnemyControllerWaves::ReachedSpot() const {
    const engine::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->Enabled() || !agent->HasPath()) return true;
    return agent->RemainingDistance() <= agent->stoppingDistance;
}

void EnemyControllerWaves::ArriveAndAttack() {
    StopAgent();
    ChangeCurrentState(CharacterStates::Attacking);
    engine::Log::Info("reached and should attack");
}

// Stop goes only to an enabled agent on the navigation mesh, so callers can use this at any stage,
// also while the agent is still off during the walk delay.
void EnemyControllerWaves::StopAgent() {
    engine::NavMeshAgent* agent = _agent.Get();
    if (agent && agent->Enabled() && agent->IsOnNavMesh()) agent->Stop();
}

// The ids are reflected fields, so an enemy whose animator numbers its states differently needs
// only other values. The last return covers a value outside the enum.
int EnemyControllerWaves::StateId(CharacterStates state) const {
    switch (state) {
        case CharacterStates::Movement: return movementStateId;
        case CharacterStates::Attacking: return attackingStateId;
        case CharacterStates::Death: return deathStateId;
        case CharacterStates::Victory: return victoryStateId;
        case CharacterStates::Defeat: return defeatStateId;
    }
    return movementStateId;
}

// Writes the field OnUpdate branches on and the animator's integer together, to keep logic and
// animation in step. The old state is not checked: any state may follow any other.
void EnemyControllerWaves::ChangeCurrentState(CharacterStates state) {
    _currentState = state;
    if (engine::Animator* animator = _animator.Get()) animator->SetInteger(kStateIdHash, StateId(state));
}

// The opposite direction of ChangeCurrentState: reads the animator's id back into the field. An
// unknown id leaves the state alone, and if two states share an id the later one in the list wins.
void EnemyControllerWaves::CheckCurrentState() {
    const engine::Animator* animator = _animator.Get();
    if (!animator) return;
    const int id = animator->GetInteger(kStateIdHash);
    for (CharacterStates state : {CharacterStates::Movement, CharacterStates::Attacking, CharacterStates::Death,
                                  CharacterStates::Victory, CharacterStates::Defeat}) {
        if (StateId(state) == id) _currentState = state;
    }
}

void EnemyControllerWaves::OnUpdate() {
    // This branch serves every way of dying that sets _isDead. The flag hasMovedBack is set before
    // the routine starts, so the hop runs once.
    if (_isDead) {
        if (!hasMovedBack) {
            hasMovedBack = true;
            StartRoutine(MoveBack());
        }
        return;
    }
    if (!_startUpdateWorking) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vec3 position = GetTransform().Position();
    // A zero frame time keeps the last speed instead of dividing by zero. Moving 0.05 in 0.02 s
    // gives 2.5.
    if (dt > 0.0f) _currentSpeed = engine::math::Distance(position, _previousPos) / dt;
    _previousPos = position;
    // Two separate tests, not an else: when MovementStep arrives and switches to Attacking, the
    // attacking step runs in the same frame.
    if (_currentState == CharacterStates::Movement) MovementStep();
    if (_currentState == CharacterStates::Attacking) AttackingStep();
}

void EnemyControllerWaves::MovementStep() {
    // A boss feeds a constant 1 to the animator, so its walk animation does not follow its real
    // speed.
    if (engine::Animator* animator = _animator.Get())
        animator->SetFloat(kMovementHash, enemyType == EnemyType::Boss ? 1.0f : _currentSpeed);
    engine::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    const engine::Vec3 velocity = agent->Velocity();
    // A standing agent has no direction to look along, so the last rotation is kept.
    if (engine::math::SqrMagnitude(velocity) > engine::math::SmallestFloat)
        GetTransform().SetRotation(YawOnly(engine::math::LookRotation(velocity, engine::math::Up())));
    if (ReachedSpot()) ArriveAndAttack();
}

// Victory has no step in OnUpdate, so after this switch the enemy stops turning and the check is
// not repeated.
void EnemyControllerWaves::AttackingStep() {
    FaceTarget();
    if (StaticFPSController* turret = _staticFPSController.Get(); turret && turret->IsDead())
        ChangeCurrentState(CharacterStates::Victory);
}

void EnemyControllerWaves::FaceTarget() {
    const engine::Transform* target = _targetTransform.Get();
    if (!target) return;
    engine::Vec3 direction = engine::math::Normalized(target->Position() - GetTransform().Position());
    // Dropping the height keeps the body upright. A target offset of (3, 4, 0) is normalized to
    // (0.6, 0.8, 0) and becomes (0.6, 0, 0); one straight above leaves nothing, and the next line
    // skips it.
    direction.y = 0.0f;
    if (engine::math::SqrMagnitude(direction) <= engine::math::Epsilon) return;
    const engine::Quat look = engine::math::LookRotation(direction, engine::math::Up());
    // Turns by a share of the remaining angle, so the motion slows as it closes in: at 0.02 s a
    // frame the share is 5 * 0.02 = 0.1.
    GetTransform().SetRotation(
        engine::math::Slerp(GetTransform().Rotation(), look, kFaceTurnRate * engine::Time::DeltaTime()));
}

void EnemyControllerWaves::ReceiveDamage(float damage) {
    // Several water shots may land in one step: only the first that empties the health counts the kill.
    if (_isDead) return;
    if (HitEffect* effect = hitEffect.Get()) effect->PlayHitEffect();
    _remainingHealth -= damage;
    // With a health of 100 and 70 remaining the fill is 0.7. The test on health avoids a division
    // by zero.
    if (engine::Image* bar = healthImage.Get()) bar->SetFillAmount(health > 0.0f ? _remainingHealth / health : 0.0f);
    if (_remainingHealth <= 0.0f) {
        LerpDie();
        if (deathSound) deathSound->Play();
    } else if (splashSound) {
        splashSound->Play();
    }
}

// Falls back on the global instance for a kill that comes before OnStart has found the manager.
void EnemyControllerWaves::CountKill() {
    LevelManagerWaves* manager = _levelManager ? _levelManager.Get() : LevelManagerWaves::Instance.Get();
    if (!manager) return;
    if (enemyType == EnemyType::Boss) {
        manager->AddKillCountBoss();
    } else {
        manager->AddKillCount();
    }
}

void EnemyControllerWaves::LerpDie() {
    // Set before anything else, so that further hits return early and the next OnUpdate turns to
    // the hop.
    _isDead = true;
    CountKill();
    RemoveSeat();
    // Hiding the fill's parent removes the whole bar, not just its coloured part.
    if (engine::Image* bar = healthImage.Get()) {
        if (engine::SceneObject* parent = bar->Object().Parent()) parent->SetActive(false);
    }
    StopAgent();
    if (engine::Collider* own = _collider.Get()) own->SetEnabled(false);
    Object().SetTag("Untagged");
    if (engine::Animator* animator = _animator.Get()) animator->applyRootMotion = false;
    Invoke(&EnemyControllerWaves::InstantiateCoin, kCoinDelay);
    ChangeCurrentState(CharacterStates::Death);
    // The coin delay must stay below this one: InstantiateCoin is a method of this object and
    // reads its transform.
    engine::Destroy(Object(), kRemoveDelay);
    // Goes after StopAgent, which still needs it. With the agent removed, MoveBack alone moves the
    // body.
    if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
}

engine::Routine EnemyControllerWaves::MoveBack() {
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 back = from - GetTransform().Forward() * kHopDistance;
    const engine::Quat startRotation = GetTransform().Rotation();
    // The vector from back to from is the old forward, so the enemy keeps its facing and only
    // loses any roll.
    const engine::Quat endRotation = engine::math::LookRotation(from - back, engine::math::Up());
    for (float elapsed = 0.0f; elapsed < kHopSeconds; elapsed += engine::Time::DeltaTime()) {
        const float t = elapsed / kHopSeconds;
        const engine::Vec3 arc(0.0f, kHopHeight * std::sin(engine::math::Pi * t), 0.0f);
        // The arc is part of the lerp's end point, so its height is scaled by t too: halfway the
        // lift is 0.5 * 0.7 = 0.35, and the peak comes later than the middle.
        GetTransform().SetPosition(engine::math::Lerp(from, back + arc, engine::math::Clamp01(t)));
        GetTransform().SetRotation(engine::math::Lerp(startRotation, endRotation, engine::math::Clamp01(t)));
        co_await engine::NextFrame();
    }
    // The loop ends before t is drawn at 1, so the exact end pose is set here.
    GetTransform().SetPosition(back);
    GetTransform().SetRotation(endRotation);
}

void EnemyControllerWaves::Defeated() {
    // An enemy that was not assigned a spot has nothing cached yet. InIt also sets Movement, so it
    // has to run before the change to Defeat.
    if (!_agent) InIt();
    StopAgent();
    // A WalkToSpot still in its delay may resume the agent later; at zero speed it does not carry
    // the enemy off.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->speed = 0.0f;
    ChangeCurrentState(CharacterStates::Defeat);
    if (StaticFPSController* turret = _staticFPSController.Get()) turret->DisableController();
}

void EnemyControllerWaves::EnableStoneInHand() {
    if (stoneInHand) stoneInHand->SetActive(true);
}

void EnemyControllerWaves::DisableStoneInHand() {
    if (stoneInHand) stoneInHand->SetActive(false);
}

// Uses the position at the time of the call, which after LerpDie is the end of the hop (0.6 s
// against 1.5 s). The template's own coin value is overwritten.
void EnemyControllerWaves::InstantiateCoin() {
    engine::SceneObject* copy = engine::Instantiate(coin, GetTransform().Position(), GetTransform().Rotation());
    if (!copy) return;
    if (auto* value = copy->GetComponent<AddCoin>()) {
        value->coinValue = 1;
    } else {
        engine::Log::Warning("EnemyControllerWaves on {}: coin template {} has no AddCoin", Object().Path(), coin.name);
    }
}

// Each call lowers a live count by one, so it must run once per enemy. The freed spot becomes
// available to the spawner's next attempt.
void EnemyControllerWaves::RemoveSeat() {
    if (enemyType == EnemyType::Enemy) {
        EnemySpawnManager::RemoveEnemy();
        if (DestinationPoint* spot = _assignedDestination.Get()) spot->EmptyPoint();
        return;
    }
    EnemySpawnManager::RemoveBoss();
    if (DestinationPointsManager* spots = DestinationPointsManager::instance.Get())
        spots->ManageDe_AllocationBossDestinationPoints(_assignedDestinationBosses.Get());
}

// Lets physics throw the body: the collider stays on but becomes solid, and a Rigidbody is added
// to take the force.
void EnemyControllerWaves::DieWithFallAway() {
    if (_isDead) return;
    if (engine::Animator* animator = _animator.Get()) animator->applyRootMotion = false;
    if (LevelManagerWaves* manager = _levelManager.Get()) manager->AddKillCount();
    StopAgent();
    if (engine::Collider* own = _collider.Get()) own->isTrigger = false;
    Object().SetTag("Untagged");
    auto* body = Object().AddComponent<engine::Rigidbody>();
    // The push is along world axes, 300 up and 150 forward, whichever way the enemy faces.
    body->AddForce(engine::math::Up() * 300.0f + engine::math::Forward() * 150.0f);
    Invoke(&EnemyControllerWaves::InstantiateCoin, kCoinDelay);
    ChangeCurrentState(CharacterStates::Death);
    engine::Destroy(Object(), kCoinDelay);
    if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
    _isDead = true;
}

// Leaves the bar and the sounds alone and uses the delays of LerpDie. As it sets _isDead, OnUpdate
// still starts the hop back.
void EnemyControllerWaves::SimpleDie() {
    if (_isDead) return;
    if (LevelManagerWaves* manager = _levelManager.Get()) manager->AddKillCount();
    StopAgent();
    if (engine::Collider* own = _collider.Get()) own->SetEnabled(false);
    Invoke(&EnemyControllerWaves::InstantiateCoin, kCoinDelay);
    ChangeCurrentState(CharacterStates::Death);
    engine::Destroy(Object(), kRemoveDelay);
    if (engine::NavMeshAgent* agent = _agent.Get()) engine::Destroy(*agent);
    _isDead = true;
}

// The rule on health matches the division in ReceiveDamage, where health is the full value of the
// bar.
REFLECT_COMPONENT(EnemyControllerWaves,
                  FIELDS(health, healthImage, hitEffect, coin, movementStateId, attackingStateId, deathStateId,
                         victoryStateId, defeatStateId, stoneInHand, splashSound, deathSound, enemyType),
                  RULES(Above(health, 0)),
                  OPERATIONS(InIt, ShouldWaitAndAttack, ShouldStartAttack, CheckCurrentState, ReceiveDamage, Defeated,
                             Attack, EnableStoneInHand, DisableStoneInHand, InstantiateCoin, RemoveSeat,
                             DieWithFallAway, SimpleDie, FaceTarget));

}  // namespace game
