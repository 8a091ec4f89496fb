/*
 * Drives the cover player: run to the assigned point, settle there, lean out and shoot while input
 * is held, lean back on release. The animation controller's state is the main switch, since Run
 * lets the update methods move the body and test for arrival, while CoverIdle lets a press start a
 * lean. Arrival stores the resting position and opens input, and DisableInputControls is the
 * common reset that closes it again. OnEnable has to run first because it looks up the sibling
 * components. Death ends the cycle, either on the spot or with a short flee run by a routine.
 */
#include "game/cover/PlayerCoverController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraController.h"
#include "engine/tween/TransformTweens.h"
#include "game/cover/CameraCoverController.h"
#include "game/cover/CoverStoryHooks.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/EnemyVisionSystem.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/RagdollHandler.h"
#include "game/cover/TimeManager.h"
#include "game/cover/WeaponManager.h"
#include "game/foundation/AudioSourcesManager.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/GameModeSelector.h"

namespace game {

// Hashed once here, so the per-frame SetFloat in OnLateUpdate needs no name lookup.
const int PlayerCoverController::RunningSpeed = engine::AnimatorHash("Running Speed");

namespace {
/// Most turn of the player per second, degrees.
constexpr float kTurnDegreesPerSecond = 500.0f;
/// Sideways lean distance at a press, units (times the lean side).
constexpr float kLeanDistance = 0.75f;
/// Seconds from the press until the player is exposed and may fire.
constexpr float kExposeDelay = 0.2f;
/// Frame times the player stays exposed.
constexpr float kExposeFrames = 5.0f;
// Seconds from TakeCover to the rotation lock, used in nav-mesh mode only.
constexpr float kFreezeRotationDelay = 0.3f;
// Seconds from TakeCover to the tutorial call; arrival and release both go through TakeCover.
constexpr float kTutorialCheckDelay = 0.5f;
/// The animator's running speed is runningSpeed divided by this.
constexpr float kRunningSpeedDivisor = 3.5f;
/// Nav-mesh sampling radius around the cover point and the agent, units.
constexpr float kSampleRadius = 1.5f;
/// The flee point lies this far behind the player, units.
constexpr float kChaserDistance = 100.0f;
// Length of the flee in seconds, counted down by the frame's delta time.
constexpr float kRunAwaySeconds = 2.0f;
constexpr float kFleeTimeScale = 0.4f;
constexpr float kArmedFailDelay = 5.0f;
constexpr float kUnarmedFailDelay = 1.5f;
constexpr int kHappyExpression = 1;
// Shared by the ground-plane comparisons in OnLateUpdate and the shortest direction
// RotatePlayerTowards will turn to.
constexpr float kTolerance = 1e-4f;
/// Units beyond the stopping distance that still count as arrived.
constexpr float kArrivalSlack = 0.02f;

// The registry, also before it started (a character enabled in the scene's first batch).
LevelManager* Levels() {
    Managers* registry = Managers::Find();
    return registry ? registry->levelManager.Get() : nullptr;
}
engine::CameraController* FollowCamera() {
    Managers* registry = Managers::Find();
    return registry ? registry->cameraController.Get() : nullptr;
}
TimeManager* Times() {
    Managers* registry = Managers::Find();
    return registry ? registry->timeManager.Get() : nullptr;
}
}  // namespace

// ---- Lifecycle ----

void PlayerCoverController::OnWake() {
    // Death clears usingNavMesh for its flee, so the initial setting is kept here for OnEnable to
    // restore.
    contentUsesNavMesh_ = usingNavMesh;
}

// Resets everything a previous life may have changed, so the same object can be played again after
// a death.
void PlayerCoverController::OnEnable() {
    // What a flee from a seeker changed goes with the restart: its point, the straight run, the flee camera.
    DestroyChaser();
    usingNavMesh = contentUsesNavMesh_;
    IsPlayerDamaged = false;
    firstInputInitiated = false;
    collider = GetComponent<engine::Collider>();
    if (collider) collider->SetEnabled(true);
    _playerAnimationController = GetComponent<PlayerAnimationController>();
    _weaponManager = GetComponent<WeaponManager>();
    _playerStats = GetComponent<PlayerStats>();
    if (_playerStats) {
        _playerStats->SetHealth();
        // Written both ways on purpose of the reset: level id 1 sets the flag, any other id clears
        // it.
        _playerStats->isInvincible = GameSettings::SelectedLevelId() == 1;
    }
    _rb = GetComponent<engine::Rigidbody>();
    // Undoes the kinematic switch made by the armed branch of Death.
    if (_rb) _rb->isKinematic = false;
    // Leaves the state at Run, yet the body stays put until a cover target is assigned, because
    // IsRunning needs both.
    if (_playerAnimationController) _playerAnimationController->Intialize();
    if (hasRagdoll && ragdollHandler) {
        ragdollHandler->EnableDisableRigidBody(false);
        ragdollHandler->EnableDisableCollider(false);
    }
    _rotationRoutineRunning = false;
    isDead_ = false;
    // Comes after the sibling lookup so that the weapon's InFiringPosition is cleared too.
    DisableInputControls();
    shootBegin = shootPressed = shootEnded = false;
    if (usingNavMesh && agent) {
        agent->speed = runningSpeed;
        agent->stoppingDistance = stoppingDistance;
    }
    // The camera follows the first child of `player`, hence the child count test; motor 0 replaces
    // the motor 1 chosen by Death.
    if (usingOrbitCamera && player && player->ChildCount() > 0) {
        if (engine::CameraController* follow = FollowCamera()) {
            follow->SetAnchor(player->GetChild(0));
            if (follow->ActiveMotorIndex() != 0) follow->ActivateMotor(0);
        }
    }
    engine::Physics::SyncTransforms();
}

void PlayerCoverController::OnDisable() {
    // Without a target IsRunning is false. Dropping it also lets the same point be assigned again
    // later, which AssignNewCoverTarget would otherwise ignore as a repeat.
    _assignedCoverTarget.Reset();
    // A switched-off controller neither leans nor flees on (the engine leaves the routines of a component that is
    // only disabled running).
    StopAllRoutines();
    leanRoutine_ = {};
    // The tweens have their own handles and are killed one by one; left alive, they would keep
    // writing the body's position and rotation.
    leanMove_.Kill();
    leanTurn_.Kill();
}

void PlayerCoverController::OnDestroy() {
    // The flee point is a scene object of its own, so it has to be removed along with its creator.
    DestroyChaser();
}

// Gate for all normal movement. It is false during the flee although the state is Run, because
// isDead_ is set; RunAwayRoutine moves the body then.
bool PlayerCoverController::IsRunning() const {
    if (isDead_ || !_assignedCoverTarget) return false;
    const PlayerAnimationController* animation = _playerAnimationController.Get();
    return animation && animation->currentState == animationStates::Run;
}

engine::Transform& PlayerCoverController::PlayerTransform() const {
    return player ? *player.Get() : GetTransform();
}

// Turns the body and then handles input in the order press, release, hold. If press and release
// arrive in one frame, both are processed, and the release clears shootPressed so that no shot
// follows.
void PlayerCoverController::OnUpdate() {
    if (isDead_) return;
    if (IsRunning()) {
        // Tested first, so the full reset runs only when input is still open at the start of a
        // run.
        if (canReceiveInput) DisableInputControls();
        if (_weaponManager) _weaponManager->InFiringPosition = false;
        if (!usingNavMesh) {
            RotatePlayerTowards(_assignedCoverTarget->Position());
        } else if (_rb && engine::HasFlags(_rb->constraints, engine::RigidbodyConstraints::FreezeRotation)) {
            // FreezeRotationY is left out: the lock set in cover is lifted so the body can turn
            // about the vertical axis while running, and tilting stays blocked.
            _rb->constraints =
                engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ |
                engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
        }
    }
    // Keeps facing the enemy during a lean; LeanRoutine sets the flag and DisableInputControls
    // clears it.
    if (_rotationRoutineRunning && _assignedTarget) RotatePlayerTowards(_assignedTarget->Position());
    if (!canReceiveInput) return;
    if (shootBegin) {
        shootBegin = false;
        OnInputBegin();
        if (CameraCoverController::Instance) CameraCoverController::Instance->ZoomIn();
    }
    if (shootEnded) {
        shootBegin = shootPressed = shootEnded = false;
        OnInputRelease();
        if (CameraCoverController::Instance) CameraCoverController::Instance->ZoomOut();
    }
    if (shootPressed) OnInput();
}

// Moves the running player: straight ahead without the nav mesh, otherwise by giving the agent its
// destination.
void PlayerCoverController::OnLateUpdate() {
    if (!IsRunning()) return;
    if (PlayerAnimationController* animation = _playerAnimationController.Get()) {
        // Ties the animation to the real speed: a runningSpeed of 7 gives 7 / 3.5 = 2.
        if (engine::Animator* animator = animation->Anim())
            animator->SetFloat(RunningSpeed, runningSpeed / kRunningSpeedDivisor);
    }
    engine::Transform& body = PlayerTransform();
    if (!usingNavMesh) {
        // Moves along the body's own forward axis, so it relies on OnUpdate having turned the body
        // to the cover point.
        body.Translate(engine::Vec3(0.0f, 0.0f, runningSpeed * engine::Time::DeltaTime()));
        return;
    }
    if (!agent || !agent->IsActiveAndEnabled()) return;
    // Only while the agent stands on the mesh: a sample right below it.
    const engine::Vec3 at = agent->GetTransform().Position();
    engine::NavMeshHit below;
    if (!engine::NavMesh::SamplePosition(at, below, kSampleRadius, engine::NavMesh::AllAreas)) return;
    // The sample may lie up to 1.5 units away in any direction. One 0.1 straight below passes; one
    // 0.3 to the side means the agent is off the mesh, and this frame sets no destination.
    if (std::abs(below.position.x - at.x) > kTolerance || std::abs(below.position.z - at.z) > kTolerance ||
        below.position.y > at.y + kTolerance) {
        return;
    }
    const engine::Vec3 goal = _assignedCoverTarget->Position();
    // Already heading there (the destination is the point as sampled on the mesh, so compared on the ground plane).
    const engine::Vec3 heading = agent->Destination() - goal;
    // Saves a new path request every frame. An agent stopped at the last cover fails the IsStopped
    // test and so gets a fresh destination.
    if (agent->HasPath() && !agent->IsStopped() && std::hypot(heading.x, heading.z) <= kTolerance) return;
    engine::NavMeshHit onMesh;
    if (!engine::NavMesh::SamplePosition(goal, onMesh, kSampleRadius, engine::NavMesh::AllAreas)) return;
    // Resume undoes the Stop made on arrival, and only once the new destination has been accepted.
    if (agent->SetDestination(onMesh.position)) agent->Resume();
}

// Checks for arrival at the cover point and performs the change from running to cover.
void PlayerCoverController::OnPhysicsStep() {
    if (!IsRunning()) return;
    engine::CameraController* follow = FollowCamera();
    // TakeCover switches the follow camera off; the next run switches it back on here.
    if (follow && !follow->Enabled()) follow->SetEnabled(true);
    // Forgets a press made at the previous cover, so that its late release does nothing.
    firstInputInitiated = false;
    engine::Transform& body = PlayerTransform();
    engine::Transform& point = *_assignedCoverTarget.Get();
    // Measured on the ground plane, with a little slack: the agent halts right on its stopping distance (which is
    // the same radius) and a little above or below the point, which must still count as arrived.
    const engine::Vec3 offset = body.Position() - point.Position();
    // With a stoppingDistance of 0.5 the limit is 0.52, so an agent halting at 0.51 has arrived.
    if (std::hypot(offset.x, offset.z) > stoppingDistance + kArrivalSlack) return;
    if (usingNavMesh && agent && agent->IsActiveAndEnabled()) agent->Stop();
    body.SetLocalRotation(point.LocalRotation());
    // Leaves the Run state, which makes IsRunning false and keeps this arrival from repeating on
    // the next step.
    TakeCover();
    // Resting place to which OnInputRelease moves the body back; stored in local space because
    // that tween is a local move.
    _coverTakenPosition = body.LocalPosition();
    canReceiveInput = true;
}

// ---- Cover chain ----

void PlayerCoverController::NewCover(engine::Transform* /*targetCover*/, engine::Transform* movePosition,
                                     engine::Transform* targetEnemy, int movementFactor) {
    // Enemy and lean side are stored even if the point equals the current one and the assignment
    // itself is ignored.
    AssignNewCoverTarget(movePosition);
    _assignedTarget = targetEnemy;
    coverMovementFactor = static_cast<float>(movementFactor);
}

// Only sets the goal; the body moves once the state is also Run. Null is not treated as a repeat:
// it closes input and clears the target.
void PlayerCoverController::AssignNewCoverTarget(engine::Transform* coverPos) {
    if (coverPos && _assignedCoverTarget == coverPos) {
        engine::Log::Info("Cover position is same ");
        return;
    }
    DisableInputControls();
    _assignedCoverTarget = coverPos;
}

// Shared by arrival and release. The Cover state requested here moves on to CoverIdle by itself,
// and only then can a press start a lean.
void PlayerCoverController::TakeCover() {
    if (isDead_) return;
    if (_playerAnimationController) _playerAnimationController->ChangeState(animationStates::Cover);
    // Needed after a run, which freed the vertical axis; while the rotation is still fully locked
    // nothing is queued.
    if (usingNavMesh && _rb && !engine::HasFlags(_rb->constraints, engine::RigidbodyConstraints::FreezeRotation)) {
        Invoke(&PlayerCoverController::FreezeRotation, kFreezeRotationDelay);
    }
    Invoke(&PlayerCoverController::TutorialCheck, kTutorialCheckDelay);
    if (engine::CameraController* follow = FollowCamera()) follow->SetEnabled(false);
}

// Teleports the player. The agent is off while the position is written, so it cannot steer against
// the jump, and is enabled afterwards whatever it was before. Body and transform both get the
// position, so neither keeps the old one.
void PlayerCoverController::ChangePlayerPosition(engine::Vec3 position, engine::Quat rotation, bool changeRotation) {
    if (agent) agent->SetEnabled(false);
    engine::Log::Info("Player Position Changed");
    if (_rb) _rb->SetPosition(position);
    GetTransform().SetPosition(position);
    if (changeRotation) GetTransform().SetRotation(rotation);
    if (agent) agent->SetEnabled(true);
}

// ---- Input ----

void PlayerCoverController::OnInputBegin() {
    engine::Transform& body = PlayerTransform();
    // Taken before the lean turns the body to the enemy; OnInputRelease turns back to it.
    _coverTakenRotation = body.Rotation();
    engine::Log::Info("OnInputBegin ");
    // A press outside CoverIdle is dropped: firstInputInitiated stays false, and OnInput and
    // OnInputRelease then do nothing.
    if (!IsInCover()) return;
    firstInputInitiated = true;
    // Ends a return move still under way, since two tweens would both write the position.
    leanMove_.Kill();
    // A factor of 1 leans 0.75 units to the body's right, -1 the same distance to its left.
    leanMove_ =
        engine::DoMove(body, body.Position() + body.Right() * coverMovementFactor * kLeanDistance, LeanMoveTime);
    leanRoutine_ = StartRoutine(LeanRoutine());
    // OnUpdate tests this flag after the press, so OnInput already runs in the same frame.
    shootPressed = true;
}

// Timeline of one lean: the turn starts at once, exposure follows after 0.2 s, and then the weapon
// is released if the Shoot state was reached.
engine::Routine PlayerCoverController::LeanRoutine() {
    // Another lean is already running; this one ends without touching its flags.
    if (_rotationRoutineRunning) {
        co_await engine::NextFrame();
        co_return;
    }
    _rotationRoutineRunning = true;  // the update turns the player to the target while it stays set
    if (_weaponManager) _weaponManager->InFiringPosition = false;
    co_await engine::Wait(kExposeDelay);
    // Skipped if the turn was called off during the wait.
    if (_rotationRoutineRunning) exposePositionToEnemies_ = true;
    // The frame time is read once, here: at 60 frames per second the exposure lasts 5 / 60, about
    // 0.083 s.
    Invoke(&PlayerCoverController::UnExposePosition, kExposeFrames * engine::Time::DeltaTime());
    if (!canReceiveInput) co_await engine::NextFrame();
    // Shoot may have refused, for example without a weapon, and the weapon must not be raised to
    // firing position then.
    if (_playerAnimationController && _playerAnimationController->currentState == animationStates::Shoot &&
        _weaponManager) {
        _weaponManager->InFiringPosition = true;
    }
    // Marks the routine as finished, so DisableInputControls does not try to stop it.
    leanRoutine_ = {};
}

void PlayerCoverController::OnInput() {
    // Called every frame while held, but the first successful shot leaves CoverIdle, so later
    // calls do nothing until that state returns.
    if (firstInputInitiated && IsInCover()) Shoot();
}

void PlayerCoverController::Shoot() {
    // Changes the state only; InFiringPosition is set separately by LeanRoutine after its delay.
    if (_weaponManager && !_weaponManager->IsWeaponNull() && _playerAnimationController) {
        _playerAnimationController->ChangeState(animationStates::Shoot);
    }
}

void PlayerCoverController::OnInputRelease() {
    if (!firstInputInitiated) return;
    firstInputInitiated = false;  // released: a later release without a new press does nothing
    // Closes input before anything else; it is reopened below only while the enemy lives. This
    // also stops the turn to the enemy, which would work against the tween back.
    DisableInputControls();
    if (isDead_) return;
    // Restarts the wait for a free-time idle animation.
    if (_playerAnimationController) _playerAnimationController->coverIdleTime = 0.0f;
    const float r = engine::Random::Value();
    engine::Transform& body = PlayerTransform();
    leanMove_.Kill();
    leanMove_ = engine::DoLocalMove(body, _coverTakenPosition, LeanMoveTime);
    TakeCover();
    leanTurn_.Kill();
    leanTurn_ = engine::DoRotate(body, engine::math::EulerAngles(_coverTakenRotation), LeanMoveTime);
    // Happens on about half of the releases, and after TakeCover so that the state change comes
    // first.
    if (r < 0.5f && _playerAnimationController) _playerAnimationController->SetExpression(kHappyExpression);
    EnemyCoverController* enemy =
        _assignedTarget ? _assignedTarget->Object().GetComponent<EnemyCoverController>() : nullptr;
    // With a dead or absent enemy input stays closed; arrival at the next cover opens it again.
    if (enemy && !enemy->isDead) canReceiveInput = true;
    if (_assignedTarget) {
        // Back behind cover, the player is no longer seen, so the enemy's sight is reset and its
        // search ended.
        if (auto* sight = _assignedTarget->Object().GetComponent<EnemyVisionSystem>()) {
            sight->playerIsVisible = false;
            sight->StopSearchingForTarget();
        }
    }
}

// Common reset for a new target, a run, a release and death. It leaves the lean tweens alone;
// callers that need them stopped kill them themselves.
void PlayerCoverController::DisableInputControls() {
    canReceiveInput = false;
    if (_weaponManager) _weaponManager->InFiringPosition = false;
    _rotationRoutineRunning = false;
    shootBegin = shootPressed = shootEnded = false;
    exposePositionToEnemies_ = false;
    // Left running, the routine could still expose the player or set InFiringPosition after its
    // wait.
    if (leanRoutine_) StopRoutine(leanRoutine_);
    leanRoutine_ = {};
}

// Opens input without checking the state; a press still needs CoverIdle to have an effect.
void PlayerCoverController::EnableInputControls() {
    canReceiveInput = true;
}

// ---- Death ----

void PlayerCoverController::Death() {
    DisableInputControls();
    EnemyCoverController* enemy =
        _assignedTarget ? _assignedTarget->Object().GetComponent<EnemyCoverController>() : nullptr;
    // From here on OnUpdate, IsRunning and TakeCover do nothing, so neither branch below can be
    // overridden by normal play.
    isDead_ = true;
    const bool storyMode = GameModeSelector::selectedMode == GameModes::StoryMode;
    // The branch follows the current target's arms, not what dealt the blow (kept as designed).
    if (enemy && enemy->hasWeapon) {
        if (collider) collider->SetEnabled(false);
        // Brings the body to rest and takes it out of the simulation, so leftover speed does not
        // carry it through the death animation.
        if (_rb) {
            _rb->isKinematic = true;
            _rb->SetVelocity(engine::Vec3(0.0f));
            _rb->SetAngularVelocity(engine::Vec3(0.0f));
        }
        PlayDeathSound();
        if (_playerAnimationController) _playerAnimationController->ChangeState(animationStates::Death);
        // An installed story hook reports the failure in place of the level manager, never in
        // addition to it.
        if (storyMode && CoverStoryHooks::levelFailed) {
            CoverStoryHooks::levelFailed(kArmedFailDelay);
            return;
        }
        if (storyMode) engine::Log::Info("PlayerCoverController: no story HUD in this scene; the level fails as usual");
        if (LevelManager* levels = Levels()) levels->LevelFailed(kArmedFailDelay);
        return;
    }
    PlayDeathSound();
    // Holds for this life only; OnEnable restores the value saved at wake.
    usingNavMesh = false;
    if (agent && agent->IsActiveAndEnabled()) agent->Stop();  // the flee below moves the body itself
    // The flee point, in world space, 100 units behind the player.
    engine::Transform& body = PlayerTransform();
    DestroyChaser();
    engine::SceneObject& chaser = GetEngine().CreateObject("Chaser");
    // A body at z = 0 facing +z gets its flee point at z = -100, so the flee begins with an
    // about-turn.
    chaser.GetTransform().SetPosition(body.Position() - body.Forward() * kChaserDistance);
    chaser_ = &chaser;
    AssignNewCoverTarget(&chaser.GetTransform());
    if (engine::CameraController* follow = FollowCamera()) follow->ActivateMotor(1);
    if (_playerAnimationController) _playerAnimationController->ChangeState(animationStates::Run);
    if (TimeManager* times = Times()) times->SlowDown(kFleeTimeScale);
    LevelManager* levels = Levels();
    // Order of precedence: story hook, then a reload while the tutorial is pending, then the
    // ordinary failure. With neither hook nor level manager, only the flee plays.
    if (storyMode && CoverStoryHooks::levelFailed) {
        CoverStoryHooks::levelFailed(kUnarmedFailDelay);
    } else if (levels && !levels->IsTutorialCompleted()) {
        // The first-time tutorial is still pending: play the level again from the scene's start.
        engine::Scene* active = engine::Scenes::Active();
        if (active && active->BuildIndex() >= 0) {
            (void)engine::Scenes::LoadAsync(active->BuildIndex());
        } else {
            engine::Log::Warning(
                "PlayerCoverController: the active scene \"{}\" is not in the build list; it cannot reload",
                active ? active->Name() : std::string());
        }
    } else if (levels) {
        if (storyMode) engine::Log::Info("PlayerCoverController: no story HUD in this scene; the level fails as usual");
        levels->LevelFailed(kUnarmedFailDelay);
    }
    StartRoutine(RunAwayRoutine(kRunAwaySeconds));
}

// Stands in for the normal run, which isDead_ has switched off. At 500 degrees per second the half
// turn takes about 0.36 s, and the body moves forward meanwhile, so it runs in an arc.
engine::Routine PlayerCoverController::RunAwayRoutine(float seconds) {
    float remaining = seconds;
    while (remaining > 0.0f) {
        if (chaser_) RotatePlayerTowards(chaser_->GetTransform().Position());
        const float dt = engine::Time::DeltaTime();
        PlayerTransform().Translate(engine::Vec3(0.0f, 0.0f, runningSpeed * dt));
        remaining -= dt;
        co_await engine::NextFrame();
    }
}

// Does nothing without a flee point; the reference is dropped at once, so repeated calls do not
// destroy it twice.
void PlayerCoverController::DestroyChaser() {
    if (chaser_) engine::Destroy(chaser_.Get());
    chaser_.Reset();
}

// ---- Delayed calls and animation events ----

void PlayerCoverController::FreezeRotation() {
    // Adds the rotation locks to the existing constraints, so the position locks survive; OnUpdate
    // frees the vertical axis again at the next run.
    if (_rb) _rb->constraints = _rb->constraints | engine::RigidbodyConstraints::FreezeRotation;
}

void PlayerCoverController::TutorialCheck() {
    if (LevelManager* levels = Levels()) levels->EnableTutorial();
}

// Ends only the exposure: the lean and the shooting may go on while the flag is false.
void PlayerCoverController::UnExposePosition() {
    exposePositionToEnemies_ = false;
}

// Exposes the player again, but only during a lean. It starts no timer, so the flag stays until
// UnExposePosition or DisableInputControls clears it.
void PlayerCoverController::ExposePosition() {
    if (_rotationRoutineRunning) exposePositionToEnemies_ = true;
}

void PlayerCoverController::PlayHurtSound() {
    PlaySound(hurtSounds, false);
}

void PlayerCoverController::PlayDeathSound() {
    PlaySound(deathSounds, true);
}

// Plays one clip from the set on the death or the hurt source; a missing manager, source or clip
// means silence, not an error.
void PlayerCoverController::PlaySound(const SoundsStr& sounds, bool death) {
    if (!audioSourceManager) return;
    engine::AudioSource* source =
        death ? audioSourceManager->DeathAudioSource() : audioSourceManager->HurtAudioSource();
    if (!source || sounds.sounds.empty()) return;
    const int count = static_cast<int>(sounds.sounds.size());
    const int index = sounds.randomPlay ? engine::Random::Range(0, count) : sounds.soundIndex;
    // Covers a fixed soundIndex outside the list: with three clips, -1 and 3 both play nothing.
    if (index < 0 || index >= count) return;
    const auto& clip = sounds.sounds[static_cast<size_t>(index)];
    if (!clip) return;
    source->clip = clip;
    source->Play();
}

// Makes one limited step per call, about 8.3 degrees at 60 frames per second, so callers repeat it
// every frame until the body faces the target.
void PlayerCoverController::RotatePlayerTowards(engine::Vec3 target) {
    engine::Transform& body = PlayerTransform();
    engine::Vec3 direction = target - body.Position();
    direction.y = 0.0f;
    // Directly above or below the target there is no heading to normalise, so the current one is
    // kept.
    if (engine::math::Magnitude(direction) < kTolerance) return;
    // A turn about the vertical axis only: the look rotation's x and z cleared, then normalised.
    engine::Quat goal = engine::math::LookRotation(engine::math::Normalized(direction));
    goal.x = 0.0f;
    goal.z = 0.0f;
    goal = engine::math::Normalize(goal);
    body.SetRotation(
        engine::math::RotateTowards(body.Rotation(), goal, kTurnDegreesPerSecond * engine::Time::DeltaTime()));
}

// ---- Properties ----

bool PlayerCoverController::IsInCover() const {
    // The transient Cover state does not count, so in the older animation variant a press in the
    // frame of arrival is still ignored.
    const PlayerAnimationController* animation = _playerAnimationController.Get();
    return animation && animation->currentState == animationStates::CoverIdle;
}

// Looks the sibling up on demand, so it also works before OnEnable; null if there is none.
PlayerAnimationController* PlayerCoverController::GetPlayerAnimationController() {
    if (!_playerAnimationController) _playerAnimationController = GetComponent<PlayerAnimationController>();
    return _playerAnimationController.Get();
}

PlayerStats* PlayerCoverController::GetPlayerStats() {
    if (!_playerStats) _playerStats = GetComponent<PlayerStats>();
    return _playerStats.Get();
}

// The rules matter to the movement: a clearly negative stopping distance could never be reached,
// and a negative speed would run the player backwards.
REFLECT_COMPONENT(PlayerCoverController,
                  FIELDS(usingNavMesh, agent, hasRagdoll, ragdollHandler, player, stoppingDistance, coverMovementFactor,
                         runningSpeed, usingOrbitCamera, audioSourceManager, hurtSounds, deathSounds),
                  RULES(AtLeast(stoppingDistance, 0), AtLeast(runningSpeed, 0)),
                  OPERATIONS(AssignNewCoverTarget, TakeCover, OnInputBegin, OnInput, OnInputRelease,
                             DisableInputControls, EnableInputControls, Shoot, Death, FreezeRotation, TutorialCheck,
                             UnExposePosition, ExposePosition, PlayHurtSound, PlayDeathSound));

}  // namespace game
