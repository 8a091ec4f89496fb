/*
 * Drives one cover enemy from its idle pose through the alert to its death. ChangeAnimationState
 * is the hub: entering Seek starts the firing loop for an armed enemy or the search loop for an
 * unarmed one. The firing loop ends once the state is no longer Seek, the search loop once the
 * enemy or the player is dead. ReceiveDamage alerts the enemy on the first hit, lowers its health
 * and ends in Die, which leaves the cover's list before the next target is chosen. Running flags
 * keep each loop single, and OnDisable clears them because a stopped routine cannot.
 */
#include "game/cover/EnemyCoverController.h"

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
#include "engine/tween/LegacyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/CoverStoryHooks.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/EnemyHealthCanvas.h"
#include "game/cover/EnemyVisionSystem.h"
#include "game/cover/HitEffect.h"
#include "game/cover/LevelDotsHandler.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/WeaponManager.h"
#include "game/foundation/AddCoin.h"
#include "game/foundation/AutoDestroy.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/foundation/ParticleSequence.h"
#include "game/frontend/GameModeSelector.h"

namespace game {

namespace {
// Firing cycle, scaled seconds.
constexpr float kWarningSeconds = 0.8f;
constexpr float kShootPoseSeconds = 0.45f;
constexpr float kAimSeconds = 0.2f;
constexpr float kAfterShotSeconds = 1.0f;
constexpr float kExpressionSeconds = 0.4f;
/// Extra yaw of the aim, degrees.
constexpr float kAimYawOffset = -2.5f;
// Spot change, scaled seconds; the random spot lies within this radius of the character.
constexpr float kSpotRunSeconds = 0.5f;
constexpr float kSpotIdleSeconds = 1.0f;
constexpr float kSpotRadius = 1.0f;
constexpr float kSpotMarkerLifetime = 3.0f;
/// Search steps between two spot changes of a seeker.
constexpr int kSearchStepsPerSpotChange = 500;
/// A turn toward the player goes 3 times the search rate and pauses (Idle, 0.5 s) within 5 degrees.
constexpr float kTurnToPlayerRateFactor = 3.0f;
constexpr float kTurnToPlayerDoneDegrees = 5.0f;
constexpr float kTurnToPlayerPauseSeconds = 0.5f;
/// A sweep ends within this many degrees of its end.
constexpr float kSweepEndDegrees = 0.5f;
/// Sweep range around the bearing to the player, degrees.
constexpr float kSweepBehind = 10.0f;
constexpr float kSweepAhead = 120.0f;
constexpr float kSeekExpressionSeconds = 4.0f;
constexpr int kSeekExpressionCount = 4;
// Death, scaled seconds.
constexpr float kCoinDelay = 1.0f;
constexpr float kDestroyDelay = 5.0f;
constexpr float kDeathSwell = 0.2f;
constexpr float kDeathScaleSeconds = 0.3f;
// Health canvas punch: to this uniform scale, then back to its rest scale.
constexpr float kCanvasPunchScale = 0.0009f;
constexpr float kCanvasPunchSeconds = 0.12f;
constexpr float kCanvasRestScale = 0.0007364f;
constexpr float kCanvasRestSeconds = 0.04f;
/// Metres: the agent is sent again when its destination lies further than this from the spot it runs to.
constexpr float kAgentDestinationTolerance = 0.01f;

// Null has no animator bool and gives a null pointer, so ChangeAnimationState rules it out before
// passing the name on.
const char* StateBoolName(EnemyAnimationStates state) {
    switch (state) {
        case EnemyAnimationStates::Idle: return "Idle";
        case EnemyAnimationStates::Seek: return "Seek";
        case EnemyAnimationStates::Run: return "Run";
        case EnemyAnimationStates::Shoot: return "Shoot";
        case EnemyAnimationStates::Dead: return "Dead";
        case EnemyAnimationStates::Null: break;
    }
    return nullptr;
}

// The height difference is ignored. With x as the first argument of atan2, 0 degrees is +Z and 90
// is +X, like a yaw from EulerAngles: from the origin to (1, 0, 0) gives 90, and to (-1, 0, 0)
// gives -90, wrapped to 270.
float YawTowards(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec3 d = to - from;
    return engine::math::WrapAngle360(std::atan2(d.x, d.z) * engine::math::Rad2Deg);
}
}  // namespace

// ---- Lifecycle ----

void EnemyCoverController::OnStart() {
    if (EnemeyCoverControllerManager::Instance) EnemeyCoverControllerManager::Instance->Register(this);
    _playerIsDead = false;
    _firstHit = false;
    _rb = GetComponent<engine::Rigidbody>();
    _enemyVisionSystem = GetComponent<EnemyVisionSystem>();
    _weaponManager = GetComponent<WeaponManager>();
    _audioSource = GetComponent<engine::AudioSource>();
    if (anim) anim->SetBool("Has Weapon", hasWeapon);
    engine::Transform* character = CharacterTransform();
    _defaultScale = character->LocalScale();
    Invoke(&EnemyCoverController::WeaponCheck, 0.3f);
    if (!hasWeapon) ShowSightCone(false);
    if (_enemyVisionSystem) _enemyVisionSystem->SetIsShooter(hasWeapon);
    _defaultSpawningPos = character->Position();
    _moveToDefaultPos = false;
    // The health held at this moment becomes the value of a full bar. SetEnemyHealth writes both
    // fields, so it can be called before or after this point with the same result.
    _defaultHealth = health;
    _enemyHealthCanvas = GetComponentInChildren<EnemyHealthCanvas>(true);
    EnableDisableHealthCanvas(false);
}

void EnemyCoverController::OnDisable() {
    if (EnemeyCoverControllerManager::Instance) EnemeyCoverControllerManager::Instance->UnRegister(this);
    StopAllRoutines();
    // Routines stopped mid-way leave no flag behind: a re-enabled enemy can fire, search and pulse again.
    FiringRoutineRunning = false;
    SeekRoutineRunning = false;
    ChangePositionRoutineRunning = false;
    pauseRoutineRunning_ = false;
    seekExpressionCoroutine = {};
    // The pulse may be cut while the object is swollen. The tween is stopped first, as it would
    // otherwise go on writing the scale after it has been set back.
    if (_hitRoutineRunning) {
        engine::LegacyTween::Stop(Object());
        GetTransform().SetLocalScale(_defaultScale);
        _hitRoutineRunning = false;
    }
}

void EnemyCoverController::OnUpdate() {
    if (!RegistryPresent() || isDead) return;
    // One look-up for the frame: nothing below changes who the current player is.
    PlayerCoverController* player = Managers::CurrentPlayerScript();
    // Stands before the early return below, so a firing enemy keeps facing a present player even
    // while _playerPos is still empty.
    if (FiringRoutineRunning) AimAt(PlayerPosition(player));

    // While no position is known, the vision system is asked each frame, provided the player
    // exposes itself; without such a player the return also skips the celebration and the running
    // below. Once found, the point is kept until ResetPlayerPositionForEnemy empties it.
    if (!_playerPos) {
        if (!player || !player->ExposePositionToEnemies()) return;
        if (_enemyVisionSystem) {
            if (engine::Transform* seen = _enemyVisionSystem->FindPlayerWithinRadius(playerMask))
                _playerPos = seen->Position();
        }
    }

    // _playerIsDead makes this happen once; without it the celebration would be started again each
    // frame.
    if (player && player->IsDead() && !_playerIsDead) {
        _playerIsDead = true;
        SetVictoryBehaviour(victoryBehaviour, true);
    }

    if (currentState == EnemyAnimationStates::Run) {
        if (anim) anim->SetFloat("Running Speed", runningSpeed * 0.5f);
        if (usingNavMesh && agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) {
            // The agent runs to the spot of the current spot change.
            agent->speed = runningSpeed;
            // SetDestination asks for a new path, so it is not repeated while the agent is already
            // on its way to the current spot.
            if (!agent->HasPath() ||
                engine::math::Distance(agent->Destination(), _agentTarget) > kAgentDestinationTolerance)
                agent->SetDestination(_agentTarget);
        } else {
            // Without a usable agent the character runs along its own forward axis. The distance
            // follows from speed and time, not from the spot: at a runningSpeed of 2, the 0.5 s
            // run of a spot change covers about 1 unit.
            engine::Transform* character = CharacterTransform();
            character->SetPosition(character->Position() +
                                   character->Forward() * (runningSpeed * engine::Time::DeltaTime()));
        }
    }
}

// ---- State ----

void EnemyCoverController::ClearStateBools() {
    if (!anim) return;
    // Shoot belongs to the firing loop, but clearing it here too ends the shooting pose when the
    // state changes in the middle of a shot.
    for (const char* name : {"Idle", "Seek", "Run", "Shoot", "Dead"}) anim->SetBool(name, false);
}

// ReceiveDamage raises this layer to 1 for the search expressions; the end of
// SeekExpressionRoutine, or a change to a state other than Seek, brings it back to 0. Controllers
// with a single layer are left alone.
void EnemyCoverController::SetLayer1Weight(float weight) {
    if (anim && anim->LayerCount() > 1) anim->SetLayerWeight(1, weight);
}

// Asking for the current state does nothing, so callers may repeat a request without disturbing a
// running loop. Null clears the animator bools and the search expression but leaves currentState
// as it was.
void EnemyCoverController::ChangeAnimationState(EnemyAnimationStates state) {
    if (state == currentState) return;
    ClearStateBools();
    if (state == EnemyAnimationStates::Seek) {
        if (anim) anim->SetBool("Seek", true);
        // Set before the cover is told: if the cover's calls come back to this enemy with Seek,
        // the check at the top ends them instead of recursing.
        currentState = state;
        if (CoverHandler* cover = _coverHandler.Get()) {
            if (cover->canInformEachOther) cover->InformEachOther();
            if (cover->canRandomFire) cover->StartRandomFireEnemyCover();
        }
        if (isDead || currentState != EnemyAnimationStates::Seek) return;  // the cover's calls may have changed it
        // A loop that is still running is kept and carries on with the new Seek state. Both loops
        // enter Seek themselves after a spot change, and without these flags each such entry would
        // start another loop.
        if (hasWeapon) {
            if (!FiringRoutineRunning) firingRoutine_ = StartRoutine(FiringRoutine());
        } else if (!SeekRoutineRunning) {
            if (_enemyVisionSystem) _enemyVisionSystem->StartSearchingForTarget();
            seekRoutine_ = StartRoutine(SeekRoutine());
        }
        return;
    }
    if (state != EnemyAnimationStates::Null) {
        if (anim) anim->SetBool(StateBoolName(state), true);
        currentState = state;
    }
    // Seek has returned above, so from here on the enemy is leaving the search and its expression
    // has to end with it.
    if (seekExpressionCoroutine) StopRoutine(seekExpressionCoroutine);
    seekExpressionCoroutine = {};
    SetLayer1Weight(0.0f);
}

// ---- Alert and firing loop ----

void EnemyCoverController::FirstBulletHit() {
    if (isDead) return;
    _firstHit = true;
    if (_enemyHealthCanvas && !_enemyHealthCanvas->Object().ActiveSelf()) EnableDisableHealthCanvas(true);
    if (anim) anim->SetTrigger("HitByFirstBullet");
    if (!hasWeapon) ShowSightCone(true);
    ChangeAnimationState(EnemyAnimationStates::Seek);
}

// Takes the alert back, so the next bullet counts as a first hit again. The firing loop is not
// stopped here: it notices the Idle state when it next reaches its top, and a shot already under
// way is still fired.
void EnemyCoverController::StopRandomFire() {
    if (isDead) return;
    _firstHit = false;
    EnableDisableHealthCanvas(false);
    if (!hasWeapon) ShowSightCone(false);
    ChangeAnimationState(EnemyAnimationStates::Idle);
}

// Each turn of the loop is one shot. The shot falls 0.8 + 0.45 + 0.2 = 1.45 s after the warning,
// the pose ends 1 s later, and about half the turns add a 0.4 s expression before firingDelay.
// With a firingDelay of 1, a turn without a spot change takes 3.45 or 3.85 s.
engine::Routine EnemyCoverController::FiringRoutine() {
    FiringRoutineRunning = true;
    int cycles = 0;
    for (;;) {
        if (currentState != EnemyAnimationStates::Seek) {
            ChangePositionRoutineRunning = false;
            // Cleared before the last wait, so that an enemy alerted again in the meantime can
            // start a new loop at once.
            FiringRoutineRunning = false;
            co_await engine::NextFrame();
            co_return;
        }
        if (canChangePos) {
            cycles = 0;
            co_await ChangeSpotRoutine();
            // The spot change takes 1.5 s, in which the enemy can be killed. Going on would put
            // Seek in place of Dead and fire from a corpse.
            if (isDead) {
                FiringRoutineRunning = false;
                co_return;
            }
            ChangePositionRoutineRunning = false;
            // The spot change ends in Idle, and the loop needs Seek to go on. FiringRoutineRunning
            // is still true, so this entry starts no second loop.
            ChangeAnimationState(EnemyAnimationStates::Seek);
        }
        if (_enemyHealthCanvas) _enemyHealthCanvas->EnableWarning();
        co_await engine::Wait(kWarningSeconds);
        if (anim) anim->SetBool("Shoot", true);
        co_await engine::Wait(kShootPoseSeconds);
        AimAtPlayer();
        co_await engine::Wait(kAimSeconds);
        if (_weaponManager) _weaponManager->Fire();
        co_await engine::Wait(kAfterShotSeconds);
        if (anim) anim->SetBool("Shoot", false);
        if (_enemyHealthCanvas) _enemyHealthCanvas->EnableHealth();
        if (engine::Random::Value() < 0.5f) {
            SetExpression(1);
            co_await engine::Wait(kExpressionSeconds);
            SetExpression(0);
        }
        co_await engine::Wait(firingDelay);
        ++cycles;
    }
}

// ---- Search ----

engine::Routine EnemyCoverController::SeekRoutine() {
    SeekRoutineRunning = true;
    // Counts passes of the loop, whether the enemy is watching the player or searching. It is
    // compared only in the search part, so a visible player puts the spot change off however high
    // the count is. At 60 frames per second, 500 passes take at least 8.3 s.
    int steps = 0;
    for (;;) {
        // A dead player ends the search too: the celebration sends an unarmed enemy into Run,
        // which this loop would otherwise turn back into Seek.
        if (isDead || PlayerIsDead()) {
            SeekRoutineRunning = false;
            co_return;
        }
        if (_enemyVisionSystem && _enemyVisionSystem->playerIsVisible) {
            if (_enemyHealthCanvas) _enemyHealthCanvas->EnableWarning();
            if (currentState != EnemyAnimationStates::Idle) ChangeAnimationState(EnemyAnimationStates::Idle);
            // The vision system can report the player visible without a target set; the current
            // player's position, or else the last one seen, is used then.
            if (_enemyVisionSystem->visibleTarget)
                FaceYaw(_enemyVisionSystem->visibleTarget->Position());
            else if (auto player = CurrentPlayerPosition())
                FaceYaw(*player);
            ++steps;
            co_await engine::NextFrame();
            continue;
        }
        if (_enemyHealthCanvas) _enemyHealthCanvas->EnableHealth();
        if (steps >= kSearchStepsPerSpotChange && canChangePos) {
            steps = 0;
            co_await ChangeSpotRoutine();
            if (isDead) {
                // Shot dead on the way: it stays dead (the search must not stand it up in Seek).
                SeekRoutineRunning = false;
                co_return;
            }
            ChangePositionRoutineRunning = false;
            // ChangeSpotRoutine hid the cone for the run.
            ShowSightCone(true);
            ChangeAnimationState(EnemyAnimationStates::Seek);
        }
        // Losing sight of the player leaves the enemy in Idle, and this resumes the search pose.
        // SeekRoutineRunning is still true, so no second loop starts.
        if (currentState != EnemyAnimationStates::Seek) ChangeAnimationState(EnemyAnimationStates::Seek);

        engine::Transform* character = CharacterTransform();
        const float dt = engine::Time::DeltaTime();
        if (shouldStartSearchingPlayerOnHit) {
            if (auto player = CurrentPlayerPosition()) {
                const float yaw = character->EulerAngles().y;
                const float target = YawTowards(character->Position(), *player);
                // The turn goes the short way round: from 350 toward 10 degrees it passes through
                // 0. With a rotationRateY of 60 and a frame of 0.02 s the step is 3 * 60 * 0.02 =
                // 3.6 degrees.
                const float turned =
                    engine::math::MoveTowardsAngle(yaw, target, kTurnToPlayerRateFactor * rotationRateY * dt);
                // The new yaw is combined with the present pitch and roll, so a tilted character
                // keeps its tilt while it turns.
                character->SetRotation(
                    engine::math::Euler(0.0f, turned, 0.0f) *
                    engine::math::Euler(character->EulerAngles().x, 0.0f, character->EulerAngles().z));
                // The flag keeps later passes from starting a second pause while one is waiting.
                // The pause clears shouldStartSearchingPlayerOnHit when it ends, and that is what
                // returns the enemy to its ordinary search.
                if (std::fabs(engine::math::DeltaAngle(turned, target)) < kTurnToPlayerDoneDegrees &&
                    !pauseRoutineRunning_)
                    StartRoutine(PauseWhileTurningToPlayer());
            } else {
                shouldStartSearchingPlayerOnHit = false;  // nobody to turn to
            }
        } else if (!shouldRotateHalf || useFullRotation) {
            character->Rotate(engine::math::Up(), rotationRateY * rotationDirection * dt,
                              engine::Transform::Space::World);
        } else {
            const float yaw = character->EulerAngles().y;
            // MoveTowardsAngle takes the shorter way. The two ends lie 10 + 120 = 130 degrees
            // apart, less than half a circle, so a sweep from one end to the other stays inside
            // the range. Widening it to 180 or more would send the sweep round the other side.
            const float turned = engine::math::MoveTowardsAngle(yaw, currentTarget, rotationRateY * dt);
            character->Rotate(engine::math::Up(), engine::math::DeltaAngle(yaw, turned),
                              engine::Transform::Space::World);
            if (std::fabs(engine::math::DeltaAngle(turned, currentTarget)) <= kSweepEndDegrees) {
                // The exact comparison works because currentTarget is set as a copy of one of the
                // ends; with any other value the sweep goes to maxRotation next.
                currentTarget = currentTarget == maxRotation ? minRotation : maxRotation;
                // With a maxHalfRotations of 4, the fourth end reached switches to turning all the
                // way round. That lasts until a hit makes ReceiveDamage clear useFullRotation and
                // the count.
                if (++halfRotationCount >= maxHalfRotations) {
                    halfRotationCount = 0;
                    useFullRotation = true;
                }
            }
        }
        co_await engine::Wait(0.0f);
        ++steps;
        co_await engine::NextFrame();
    }
}

engine::Routine EnemyCoverController::PauseWhileTurningToPlayer() {
    pauseRoutineRunning_ = true;
    const EnemyAnimationStates remembered = currentState;
    if (currentState != EnemyAnimationStates::Idle) ChangeAnimationState(EnemyAnimationStates::Idle);
    co_await engine::Wait(kTurnToPlayerPauseSeconds);
    // The enemy may have been killed during the pause, and the remembered state must not replace
    // Dead. The two flags are cleared in either case.
    if (!isDead) ChangeAnimationState(remembered);
    shouldStartSearchingPlayerOnHit = false;
    pauseRoutineRunning_ = false;
}

// Shows up to count expressions, 4 s each, and gives up early when the state leaves Seek.
// expressionIndex is a field, so the next run carries on in the cycle 0, 1, 2, 3, 0 instead of
// starting over. Emptying the handle at the end lets a later hit start a new run.
engine::Routine EnemyCoverController::SeekExpressionRoutine(int count) {
    int shown = 0;
    while (currentState == EnemyAnimationStates::Seek && shown < count) {
        if (anim) anim->SetInteger("SeekExpression", expressionIndex);
        expressionIndex = (expressionIndex + 1) % kSeekExpressionCount;
        ++shown;
        co_await engine::Wait(kSeekExpressionSeconds);
    }
    SetLayer1Weight(0.0f);
    seekExpressionCoroutine = {};
}

// ---- Spot change ----

engine::Routine EnemyCoverController::ChangeSpotRoutine() {
    // OnStart leaves the flag false, so the first change heads for the spawn position, the second
    // for a random spot, the third back again. The return in between keeps one random spot from
    // being chosen as the starting point of the next.
    _moveToDefaultPos = !_moveToDefaultPos;
    if (!hasWeapon) ShowSightCone(false);
    ChangePositionRoutineRunning = true;

    engine::Vec3 spot = _defaultSpawningPos;
    if (!_moveToDefaultPos) {
        // Only x and z are used, so the spot keeps the character's height: an offset of (0.6, 0.5,
        // -0.3) moves it by (0.6, 0, -0.3).
        const engine::Vec3 offset = engine::Random::InsideUnitSphere() * kSpotRadius;
        spot = CharacterTransform()->Position() + engine::Vec3(offset.x, 0.0f, offset.z);
    }
    engine::SceneObject& marker = GetEngine().CreateObject("RandomPosObject");
    marker.GetTransform().SetPosition(spot);
    marker.AddComponent<AutoDestroy>()->DestroyMe(kSpotMarkerLifetime);
    // Has to be set before the state becomes Run, since OnUpdate then sends the agent to this
    // point. The marker object plays no part in the movement.
    _agentTarget = spot;

    if (currentState != EnemyAnimationStates::Run) ChangeAnimationState(EnemyAnimationStates::Run);
    FaceYaw(spot);
    co_await engine::Wait(kSpotRunSeconds);
    // Killed on the run: the Dead state stays, and the calling loop checks isDead again for
    // itself.
    if (isDead) co_return;
    ChangeAnimationState(EnemyAnimationStates::Idle);
    co_await engine::Wait(kSpotIdleSeconds);
    ChangePositionRoutineRunning = false;
}

// ---- Damage and death ----

void EnemyCoverController::HitEffect() {
    if (hitEffect) hitEffect->PlayHitEffect();
    // A hit during a pulse plays its effect but starts no second pulse, whose tweens would compete
    // for the same scale.
    if (!_hitRoutineRunning) hitPulseRoutine_ = StartRoutine(HitPulseRoutine());
}

// The flag outlasts the movement a little: with a scaleTime of 0.3 the object grows for 0.3 s,
// shrinks back in 0.1 s, and the flag falls 0.15 s after the shrinking began.
engine::Routine EnemyCoverController::HitPulseRoutine() {
    _hitRoutineRunning = true;
    engine::LegacyTween::ScaleTo(Object(), scaleUp, scaleTime);
    co_await engine::Wait(scaleTime);
    engine::LegacyTween::ScaleTo(Object(), _defaultScale, scaleTime / 3.0f);
    co_await engine::Wait(scaleTime / 2.0f);
    _hitRoutineRunning = false;
}

void EnemyCoverController::ReceiveDamage(float damage, bool isLastBullet) {
    if (currentState == EnemyAnimationStates::Dead || isDead) return;
    // Comes before the health is lowered, because it shows the health canvas and the bar below is
    // updated only while that canvas is active.
    if (!_firstHit) FirstBulletHit();
    if (SeekRoutineRunning) {
        if (shouldRotateHalf) {
            // A hit sends a sweeping seeker that had gone over to full turns back to sweeping,
            // with its count starting anew.
            useFullRotation = false;
            halfRotationCount = 0;
        }
        if (currentState == EnemyAnimationStates::Seek) {
            SetLayer1Weight(1.0f);
            // One run of expressions at a time; further hits during it only raise the layer weight
            // again.
            if (!seekExpressionCoroutine) {
                auto handle = StartRoutine(SeekExpressionRoutine(engine::Random::Range(1, 3)));
                if (currentState == EnemyAnimationStates::Seek) seekExpressionCoroutine = handle;
            }
        }
        if (shouldFindPlayerOnHit && !shouldRotateHalf && !shouldStartSearchingPlayerOnHit)
            shouldStartSearchingPlayerOnHit = true;
    }
    // The kill-camera bullet has arrived, so the camera is given back before the enemy dies below.
    if (isLastBullet && _isLastEnemyOnLastCover && isHeadShotReady) DisableBulletCamera();

    health -= damage;
    if (_enemyHealthCanvas && _enemyHealthCanvas->Object().ActiveSelf()) {
        _enemyHealthCanvas->HealthEffected(health, _defaultHealth);
        if (!isHealthScaleing) HealthCanvasPunch();
    }
    if (health > 0.0f) return;
    health = 0.0f;
    // Example: the last enemy has 20 health and takes 30. Its health is set to 0, isHeadShotReady
    // arms the kill camera, and the enemy stays standing. Ordinary hits repeat this; a hit with
    // isLastBullet set goes on to Die.
    if (_isLastEnemyOnLastCover) {
        isHeadShotReady = true;
        if (!isLastBullet) return;  // holds at zero health until the kill-camera bullet
    }
    EnableDisableHealthCanvas(false);
    Die();
}

// The caller has checked that the canvas exists. isHealthScaleing keeps rapid hits from stacking
// punches, so hits during the 0.16 s of a punch only move the bar.
void EnemyCoverController::HealthCanvasPunch() {
    engine::Transform& canvas = _enemyHealthCanvas->GetTransform();
    isHealthScaleing = true;
    // The sequence can outlive the enemy, so its callbacks go through a handle that then reads
    // empty instead of a bare this pointer.
    engine::Ref<EnemyCoverController> self = SelfRef<EnemyCoverController>();
    engine::Sequence punch = engine::Tweens::NewSequence();
    punch.Append(engine::DoScale(canvas, kCanvasPunchScale, kCanvasPunchSeconds).SetEase(engine::Ease::OutBounce));
    punch.Append(engine::DoScale(canvas, kCanvasRestScale, kCanvasRestSeconds).SetEase(engine::Ease::OutBounce));
    punch.OnComplete([self] {
        if (self) self->isHealthScaleing = false;
    });
    // A sequence killed early does not complete; without this the flag would stay set and block
    // later punches.
    punch.OnKill([self] {
        if (self) self->isHealthScaleing = false;
    });
}

// The event and the quest count run while isDead is still false. Once it is set, ReceiveDamage,
// FirstBulletHit and StopRandomFire return at once, so nothing later in this method can alert the
// enemy again or kill it twice.
void EnemyCoverController::Die() {
    OnEnemyDeath.Raise();
    AdvanceCoverQuest();
    isDead = true;
    PlayDeathCry();
    if (!hasWeapon) {
        ShowSightCone(false);
        if (_enemyVisionSystem) {
            _enemyVisionSystem->StopSearchingForTarget();
            _enemyVisionSystem->CloseSight();  // a dead seeker catches nobody
        }
    }

    engine::Transform& self = GetTransform();
    if (Managers::Instance && Managers::Instance->_deathParticleSequence) {
        ParticleSequence& effect =
            engine::Instantiate(*Managers::Instance->_deathParticleSequence, self.Position(), engine::math::Identity());
        // With no player position known, the effect faces the world origin.
        effect.GetTransform().LookAt(_playerPos.value_or(engine::math::Zero()));
        effect.PlaySequence();
    }

    // A scale of 1 swells to 1.2 in 0.3 s and then shrinks to nothing in another 0.3 s.
    const engine::Vec3 swollen = self.LocalScale() + engine::Vec3(kDeathSwell);
    engine::Sequence shrink = engine::Tweens::NewSequence();
    shrink.Append(engine::DoScale(self, swollen, kDeathScaleSeconds).SetEase(engine::Ease::OutBack));
    shrink.Append(engine::DoScale(self, engine::math::Zero(), kDeathScaleSeconds).SetEase(engine::Ease::InBack));

    // Leaving the list has to come before AssignNextEnemy further down, which takes the next
    // target from that list and would otherwise find this dead enemy there.
    if (_coverHandler) _coverHandler->RemoveFromCoverList(this);
    ChangeAnimationState(EnemyAnimationStates::Dead);
    // The object stays in the scene for 5 more seconds; without its collider, later projectiles do
    // not hit it.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (GameModeSelector::selectedMode != GameModes::StoryMode && LevelDotsHandler::Instance)
        LevelDotsHandler::Instance->ActiveNextDot();
    if (GameModeSelector::selectedMode == GameModes::StoryMode && CoverStoryHooks::opponentDied)
        CoverStoryHooks::opponentDied();
    if (_coverHandler) _coverHandler->AssignNextEnemy();
    // The shrinking is over after 0.6 s, the coin appears at 1 s and the object goes at 5 s. The
    // coin's delay must stay the shorter of the two, since the call needs this component and its
    // position.
    Invoke(&EnemyCoverController::InstantiateCoin, kCoinDelay);
    engine::Destroy(Object(), kDestroyDelay);
}

// Counts a kill only in casual mode and only for the current quest, in the order 7, 20, 50 kills.
// The kill that completes a quest moves on to the next one but is not counted there. After the
// last quest the state stays put and further kills still go to it.
void EnemyCoverController::AdvanceCoverQuest() {
    if (GameModeSelector::selectedMode == GameModes::StoryMode) {
        engine::Log::Info("Mode is Story");
        return;
    }
    if (GameModeSelector::selectedMode != GameModes::CasualMode) return;
    GameSettings* settings = GameSettings::Instance.Get();
    if (!settings) {
        if (!warnedNoSettings_)
            engine::Log::Warning("EnemyCoverController on {}: no GameSettings in the scene; kills count no quest",
                                 Object().Path());
        warnedNoSettings_ = true;
        return;
    }
    using Quest = GameSettings::CoverModeQuest;
    if (settings->CurrentCoverModeQuest == Quest::None) settings->CurrentCoverModeQuest = Quest::Kill7Enimes;
    switch (settings->CurrentCoverModeQuest) {
        case Quest::Kill7Enimes:
            GameSettings::UpdateQuestAmount(GoalType::Kill7EnemiesCoverMode);
            if (settings->IsQuestCompleted(GoalType::Kill7EnemiesCoverMode))
                settings->CurrentCoverModeQuest = Quest::Kill20Enimes;
            break;
        case Quest::Kill20Enimes:
            GameSettings::UpdateQuestAmount(GoalType::Kill20EnemiesCoverMode);
            if (settings->IsQuestCompleted(GoalType::Kill20EnemiesCoverMode))
                settings->CurrentCoverModeQuest = Quest::Kill50Enimes;
            break;
        case Quest::Kill50Enimes:
            GameSettings::UpdateQuestAmount(GoalType::Kill50EnemiesCoverMode);
            if (settings->IsQuestCompleted(GoalType::Kill50EnemiesCoverMode))
                engine::Log::Info("All cover mode quests completed!");
            break;
        case Quest::None: break;
    }
}

void EnemyCoverController::PlayDeathCry() {
    const engine::AssetRef<engine::AudioClip>* cry = hurtSounds.Pick();
    // The cry is optional: without a clip or an active audio source the enemy dies silently.
    if (!cry || !_audioSource || !_audioSource->IsActiveAndEnabled()) return;
    _audioSource->clip = *cry;
    _audioSource->Play();
}

void EnemyCoverController::InstantiateCoin() {
    if (!coin.IsSet()) return;
    // Only position and rotation are passed on, because by now the enemy's own scale has been
    // shrunk to zero.
    const engine::Transform& self = GetTransform();
    engine::SceneObject* dropped = engine::Instantiate(coin, self.Position(), self.Rotation());
    if (!dropped) return;
    if (AddCoin* value = dropped->GetComponent<AddCoin>()) value->coinValue = 1;
}

void EnemyCoverController::WeaponCheck() {
    if (!hasWeapon && _weaponManager) _weaponManager->NoWeapon();
}

// ---- Helpers ----

engine::Transform* EnemyCoverController::CharacterTransform() const {
    // Running, turning and aiming act on this transform, while the hit pulse, the death shrinking
    // and the coin use the object's own.
    return enemyPlayer ? &enemyPlayer->GetTransform() : &GetTransform();
}

bool EnemyCoverController::RegistryPresent() const {
    return static_cast<bool>(Managers::Instance);
}

bool EnemyCoverController::PlayerIsDead() const {
    PlayerCoverController* player = Managers::CurrentPlayerScript();
    return player && player->IsDead();
}

std::optional<engine::Vec3> EnemyCoverController::CurrentPlayerPosition() const {
    return PlayerPosition(Managers::CurrentPlayerScript());
}

// The live position wins and the last sighting is the fallback. The result is empty when there is
// neither, and the aiming and turning code then leaves the rotation alone.
std::optional<engine::Vec3> EnemyCoverController::PlayerPosition(const PlayerCoverController* player) const {
    if (player) return player->GetTransform().Position();
    return _playerPos;
}

void EnemyCoverController::AimAtPlayer() {
    AimAt(CurrentPlayerPosition());
}

void EnemyCoverController::AimAt(std::optional<engine::Vec3> player) {
    if (!player) return;
    engine::Transform* character = CharacterTransform();
    const engine::Vec3 direction = *player - character->Position();
    // Two points that nearly coincide give no direction to look in.
    if (engine::math::SqrMagnitude(direction) < engine::math::Epsilon) return;
    // The offset turn is built once: enemies aim every frame they fire.
    static const engine::Quat kAimYawTurn = engine::math::Euler({0.0f, kAimYawOffset, 0.0f});
    // Setting the full rotation anew before applying the offset keeps the -2.5 degrees from adding
    // up frame after frame: a player at yaw 0 is aimed at with 357.5 each time.
    character->SetRotation(engine::math::LookRotation(direction));
    character->SetLocalRotation(character->LocalRotation() * kAimYawTurn);  // a turn in the character's own space
}

// Unlike AimAt, this drops the height difference, so the character stays upright. A point straight
// above or below leaves no direction and changes nothing.
void EnemyCoverController::FaceYaw(engine::Vec3 point) {
    engine::Transform* character = CharacterTransform();
    engine::Vec3 direction = point - character->Position();
    direction.y = 0.0f;
    if (engine::math::SqrMagnitude(direction) < engine::math::Epsilon) return;
    character->SetRotation(engine::math::LookRotation(direction));
}

void EnemyCoverController::ShowSightCone(bool show) {
    if (!_enemyVisionSystem) return;
    if (show)
        _enemyVisionSystem->EnableEyeMesh();
    else
        _enemyVisionSystem->DisableEyeMesh();
}

// ---- Setters ----

void EnemyCoverController::SetDefaultBehaviour(EnemyDefaultBehaviour behaviour) {
    defaultBehaviour = behaviour;
    // The animator's number is one higher than the enum's, so the value 0 arrives as 1. The
    // victory number is passed without this shift.
    if (anim) anim->SetInteger("Default Behaviour", static_cast<int>(behaviour) + 1);
}

// With start false the choice is only stored; OnUpdate calls again with true when the player dies.
// Going to Idle first takes an armed enemy out of Seek, which ends its firing loop at the next
// check, while an unarmed one hides its cone and runs.
void EnemyCoverController::SetVictoryBehaviour(EnemyVictoryBehaviour behaviour, bool start) {
    victoryBehaviour = behaviour;
    if (!start) return;
    ChangeAnimationState(EnemyAnimationStates::Idle);
    if (hasWeapon) {
        if (anim) anim->SetInteger("Victory Behaviour", static_cast<int>(behaviour));
    } else {
        ShowSightCone(false);
        ChangeAnimationState(EnemyAnimationStates::Run);
    }
}

void EnemyCoverController::SetEnemyHealth(float value) {
    health = value;
    _defaultHealth = value;
}

void EnemyCoverController::SetShouldRotateHalf(bool value) {
    shouldRotateHalf = value;
    SetupDynamicRotationRange();
    if (value) currentTarget = maxRotation;
}

// The bearing is taken once, so the range does not follow a moving player. For a player at 90
// degrees, a positive direction sweeps from 80 to 210 and a negative one from 100 to -30.
// minRotation can thus be the larger number, and values outside 0 to 360 are fine for the angle
// functions that use them.
void EnemyCoverController::SetupDynamicRotationRange() {
    engine::Transform* character = CharacterTransform();
    const auto player = CurrentPlayerPosition();
    const float bearing = player ? YawTowards(character->Position(), *player) : character->EulerAngles().y;
    if (rotationDirection > 0.0f) {
        minRotation = bearing - kSweepBehind;
        maxRotation = bearing + kSweepAhead;
    } else {
        minRotation = bearing + kSweepBehind;
        maxRotation = bearing - kSweepAhead;
    }
    currentTarget = maxRotation;
}

void EnemyCoverController::SetIsLastEnemyOnLastCover() {
    _isLastEnemyOnLastCover = true;
}

void EnemyCoverController::SetShouldFindPlayerOnHit(bool value) {
    shouldFindPlayerOnHit = value;
}

void EnemyCoverController::AssignRespectiveCover(CoverHandler* cover) {
    _coverHandler = cover;
}

void EnemyCoverController::ResetPlayerPositionForEnemy() {
    _playerPos.reset();
}

void EnemyCoverController::SetExpression(int value) {
    if (anim) anim->SetInteger("Expression", value);
}

void EnemyCoverController::SetAnimBool(std::string_view name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void EnemyCoverController::SetSitWeights(int lowerBody, int arms) {
    if (!anim) return;
    // A negative index means the controller has no layer of that name, and the weight is then
    // skipped.
    if (int layer = anim->GetLayerIndex("LowerBody"); layer >= 0)
        anim->SetLayerWeight(layer, static_cast<float>(lowerBody));
    if (int layer = anim->GetLayerIndex("Arms"); layer >= 0) anim->SetLayerWeight(layer, static_cast<float>(arms));
}

void EnemyCoverController::EnableDisableHealthCanvas(bool show) {
    if (_enemyHealthCanvas) _enemyHealthCanvas->Object().SetActive(show);
}

// True tells the caller that the next shot may be the killing one. That depends on isHeadShotReady
// alone, which ReceiveDamage sets at zero health; a scene without a cameras manager still gets
// true, just without the camera.
bool EnemyCoverController::TryEnableBulletCamera(engine::Transform* bulletTarget) {
    if (isDead) return false;  // the level's last enemy stays listed after its death: shots then arm nothing
    if (isHeadShotReady && Managers::Instance && Managers::Instance->camerasManager)
        Managers::Instance->camerasManager->EnableBulletCamera(bulletTarget);
    return isHeadShotReady;
}

void EnemyCoverController::DisableBulletCamera() {
    if (!_isLastEnemyOnLastCover) return;
    // Disarms the kill shot. If the enemy is still standing at zero health, the next ordinary hit
    // arms it again.
    isHeadShotReady = false;
    if (Managers::Instance && Managers::Instance->camerasManager)
        Managers::Instance->camerasManager->DisableBulletCamera();
}

// The limit of 3 for expressionIndex is kSeekExpressionCount - 1, so the two have to change
// together.
REFLECT_COMPONENT(EnemyCoverController,
                  FIELDS(isDead, anim, currentState, enemyPlayer, runningSpeed, shootDirection, defaultBehaviour,
                         victoryBehaviour, playerMask, rotationRateY, rotationDirection, shouldRotateHalf,
                         halfRotationCount, maxHalfRotations, useFullRotation, minRotation, maxRotation, currentTarget,
                         shouldFindPlayerOnHit, shouldStartSearchingPlayerOnHit, _firstHit, _hitRoutineRunning,
                         _playerIsDead, health, _defaultHealth, hasWeapon, canChangePos, firingDelay,
                         _defaultSpawningPos, _moveToDefaultPos, scaleUp, scaleTime, _defaultScale, hitEffect, coin,
                         _isLastEnemyOnLastCover, _playerPos, usingNavMesh, agent, _agentTarget, hurtSounds,
                         isHealthScaleing, expressionIndex, isHeadShotReady),
                  RULES(AtLeast(runningSpeed, 0), AtLeast(rotationRateY, 0), AtLeast(maxHalfRotations, 1),
                        AtLeast(firingDelay, 0), Above(scaleTime, 0), Between(expressionIndex, 0, 3)),
                  OPERATIONS(HitEffect, FirstBulletHit, StopRandomFire, SetIsLastEnemyOnLastCover,
                             ResetPlayerPositionForEnemy, SetExpression, EnableDisableHealthCanvas, DisableBulletCamera,
                             WeaponCheck, InstantiateCoin, ChangeAnimationState, SetShouldRotateHalf,
                             SetShouldFindPlayerOnHit, SetupDynamicRotationRange, SetEnemyHealth, SetDefaultBehaviour));

}  // namespace game
