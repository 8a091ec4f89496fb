/*
 * Turns timed sight tests into a per-frame suspicion count that ends in the player's capture.
 * FindVisibleTargets runs from the repeating test and writes visibleTarget; OnUpdate reads it each
 * frame, moves the timer up or down and sets the looks to match. Between two tests the last result
 * stands, so frames in between count as seen or unseen alike. When the timer reaches
 * getCaughtTime, the sight is cleared, the player's health is taken and the sight closes.
 * StartSearchingForTarget has to be called first for the repeating test to run.
 */
#include "game/cover/EnemyVisionSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/VisionCone.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/LegacyTween.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerAnimationController.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"

namespace game {

namespace {
/// Seconds between two sight tests (scaled).
constexpr float kTestInterval = 0.2f;
/// Seconds of the eye mesh's width tweens.
constexpr float kEyeMeshTweenSeconds = 0.2f;
/// Timer value after which the looks turn red, seconds.
constexpr float kRedAfter = 1.0f;

// The cone and the eye mesh share these three colours, so a change here alters both.
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 0.5f};
const engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 0.5f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 0.5f};
}  // namespace

// The renderer is looked up only here, so an eyeMesh assigned later is neither recoloured nor
// shown by EnableEyeMesh.
void EnemyVisionSystem::OnStart() {
    if (eyeMesh) _eyeMeshRenderer = eyeMesh->Object().GetComponent<engine::Renderer>();
}

// Without an eye the object's own transform gives both the origin and the facing of the sight.
engine::Transform& EnemyVisionSystem::EyeOrThis() const {
    return eye ? *eye : GetTransform();
}

// ---- Searching ----

void EnemyVisionSystem::StartSearchingForTarget() {
    if (closed_) return;
    // Cancelling first keeps a second call from leaving two repeating tests; it also restarts the
    // 0.2 s wait.
    CancelInvoke(&EnemyVisionSystem::PeriodicTest);
    InvokeRepeating(&EnemyVisionSystem::PeriodicTest, kTestInterval, kTestInterval);
}

// The timer is left alone: with 2 s gathered and 0.5 s spent unseen, the next exposure resumes
// from 1.5 s.
void EnemyVisionSystem::StopSearchingForTarget() {
    // The test keeps running (a living seeker must see the next exposure); only what it saw is dropped.
    visibleTarget.Reset();
    playerIsVisible = false;
}

// Nothing in this class sets closed_ back to false, and StartSearchingForTarget checks it, so the
// test cannot be restarted afterwards.
void EnemyVisionSystem::CloseSight() {
    closed_ = true;
    CancelInvoke(&EnemyVisionSystem::PeriodicTest);
    visibleTarget.Reset();
    playerIsVisible = false;
}

bool EnemyVisionSystem::IsSearching() const {
    return IsInvoking(&EnemyVisionSystem::PeriodicTest);
}

// Starting, cancelling and IsSearching all refer to this method, so a direct call of
// FindVisibleTargets does not affect the schedule.
void EnemyVisionSystem::PeriodicTest() {
    FindVisibleTargets();
}

// ---- Sight test ----

void EnemyVisionSystem::FindVisibleTargets() {
    // Needed besides the cancelled timer because FindVisibleTargets is public and can be called
    // directly.
    if (closed_) {
        visibleTarget.Reset();
        playerIsVisible = false;
        return;
    }
    const engine::Transform& eyeT = EyeOrThis();
    const engine::Vec3 eyePos = eyeT.Position();
    // The radius is measured from this object, while the angle and the obstacle ray below start at
    // the eye.
    const auto targets = engine::Physics::OverlapSphere(GetTransform().Position(), viewRadius, targetMask,
                                                        engine::QueryTriggerInteraction::Ignore);
    for (engine::Collider* collider : targets) {
        engine::Transform& target = collider->GetTransform();
        const engine::Vec3 toTarget = target.Position() - eyePos;
        const engine::Vec3 direction = engine::math::Normalized(toTarget);
        // viewAngle is the full opening, so 40 degrees allows 20 to either side of the eye's
        // forward direction.
        if (engine::math::Angle(eyeT.Forward(), direction) > viewAngle * 0.5f) continue;
        const float distance = engine::math::Magnitude(toTarget);
        // The ray is only as long as the distance to the target, so an obstacle behind the player
        // does not block the sight.
        if (engine::Physics::Raycast(eyePos, direction, distance, obstacleMask,
                                     engine::QueryTriggerInteraction::Ignore))
            continue;
        // The component lookup is repeated only when the collider's transform changes. A failed
        // lookup is remembered too, so a target without a controller is not searched again at each
        // test.
        if (cachedControllerTransform_ != &target) {
            PlayerAnimationController* controller = target.Object().GetComponent<PlayerAnimationController>();
            if (!controller) controller = target.Object().GetComponentInParent<PlayerAnimationController>();
            _cachedPlayerAnimationController = controller;
            cachedControllerTransform_ = &target;
        }
        // The first candidate that passes every check wins, and the remaining colliders are not
        // tested.
        if (_cachedPlayerAnimationController &&
            _cachedPlayerAnimationController->currentState == animationStates::Shoot) {
            visibleTarget = &target;
            playerIsVisible = true;
            return;
        }
    }
    visibleTarget.Reset();
    playerIsVisible = false;
}

engine::Transform* EnemyVisionSystem::FindPlayerWithinRadius(engine::LayerMask mask) {
    // Neither the cone, the obstacles nor closed_ matter here, so this still answers after
    // CloseSight.
    const auto found = engine::Physics::OverlapSphere(GetTransform().Position(), viewRadius, mask,
                                                      engine::QueryTriggerInteraction::Ignore);
    return found.empty() ? nullptr : &found.front()->GetTransform();
}

// ---- Suspicion timer ----

void EnemyVisionSystem::SetEyeMeshColor(engine::Color color) {
    engine::Renderer* renderer = _eyeMeshRenderer.Get();
    if (!renderer || renderer->MaterialCount() == 0) return;
    if (engine::Material* material = renderer->GetMaterial()) material->SetMainColor(color);
}

void EnemyVisionSystem::OnUpdate() {
    if (isShooter_ || closed_) return;
    const float dt = engine::Time::DeltaTime();
    engine::VisionCone* cone = visionSystem.Get();
    // Resolved once: nothing below destroys the target or the eye mesh.
    engine::Transform* target = visibleTarget.Get();
    engine::Transform* mesh = eyeMesh.Get();

    if (target) {
        playerIsVisible = true;
        // Only the first player seen is stored; later sightings do not replace it.
        if (!_playerObject) _playerObject = target->ObjectRef();
    } else {
        playerIsVisible = false;
        SetEyeMeshColor(kGreen);
        if (cone) {
            cone->SetColor(kGreen);
            cone->RestoreFullAngle();
        }
    }

    if (!target) {
        // Unseen: the eye widens again and the suspicion fades.
        if (_eyeMeshRenderer && mesh && mesh->LocalScale().x < eyeMeshMax)
            engine::LegacyTween::ScaleXTo(mesh->Object(), mesh->LocalScale().x * 2.0f, kEyeMeshTweenSeconds);
        // The clamp stops unseen time from building up as credit: 0.1 s of suspicion less a 0.3 s
        // frame gives 0, not -0.2.
        _timeOfPlayerVisibility = std::max(0.0f, _timeOfPlayerVisibility - dt);
        return;
    }

    SetEyeMeshColor(kYellow);
    // Tested before the frame time is added. If the player is seen again with the timer still
    // above 1 s, the cone skips yellow and goes straight to red.
    if (cone && _timeOfPlayerVisibility < kRedAfter) {
        cone->HalveAngle();
        cone->SetColor(kYellow);
        engine::Log::Info(" yellow color");
    }

    _timeOfPlayerVisibility += dt;
    if (_timeOfPlayerVisibility > kRedAfter && cone) {
        engine::Log::Info("visionSystem red color");
        if (_eyeMeshRenderer) {
            SetEyeMeshColor(kRed);
            engine::Log::Info("red color--");
        }
        cone->SetColor(kRed);
    }

    // A third of getCaughtTime is 1 s at the default 3 s, the same moment as kRedAfter. Changing
    // getCaughtTime moves this narrowing but not the red.
    if (_timeOfPlayerVisibility >= getCaughtTime / 3.0f && mesh && mesh->Object().ActiveSelf() &&
        mesh->LocalScale().x > eyeMeshMin)
        engine::LegacyTween::ScaleXTo(mesh->Object(), mesh->LocalScale().x * 0.5f, kEyeMeshTweenSeconds);

    if (_timeOfPlayerVisibility >= getCaughtTime) {
        // This clears visibleTarget, but PlayerGetCaught works from _playerObject, so the caught
        // player is still known.
        StopSearchingForTarget();
        DisableEyeMesh();
        PlayerGetCaught();
        CloseSight();  // a sight that has caught the player catches nobody any more
    }
}

// ---- Looks and the catch ----

void EnemyVisionSystem::EnableEyeMesh() {
    if (visionSystem) visionSystem->SetDrawing(true);
    if (eyeMesh && _eyeMeshRenderer) eyeMesh->Object().SetActive(true);
}

void EnemyVisionSystem::DisableEyeMesh() {
    if (visionSystem) visionSystem->SetDrawing(false);
    if (eyeMesh) eyeMesh->Object().SetActive(false);
}

// The stats are searched for upward from the seen object, then below it, and last on the current
// player from Managers.
void EnemyVisionSystem::PlayerGetCaught() {
    PlayerStats* stats = nullptr;
    if (_playerObject) {
        stats = _playerObject->GetComponentInParent<PlayerStats>();
        if (!stats) stats = _playerObject->GetComponentInChildren<PlayerStats>(true);
    }
    if (!stats) {
        if (PlayerCoverController* player = Managers::CurrentPlayerScript())
            stats = player->GetComponent<PlayerStats>();
    }
    if (!stats) {
        engine::Log::Warning("EnemyVisionSystem on {}: the caught player has no PlayerStats", Object().Path());
        return;
    }
    // Damage equals the health left, so a player with 70 health takes 70.
    stats->RecieveDamage(stats->GetCurrentHealth());
}

// Angle 0 points along +z and 90 along +x. A local angle of 30 with an eye yaw of 60 adds up to 90
// and gives (1, 0, 0).
engine::Vec3 EnemyVisionSystem::DirectionFromAngle(float angleInDegrees, bool isGlobal) const {
    if (!isGlobal) angleInDegrees += EyeOrThis().EulerAngles().y;
    const float radians = angleInDegrees * engine::math::Deg2Rad;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

// getCaughtTime has to stay above 0, since at 0 the first frame with a target would already catch
// the player.
REFLECT_COMPONENT(EnemyVisionSystem,
                  FIELDS(playerIsVisible, _timeOfPlayerVisibility, getCaughtTime, eye, eyeMesh, eyeMeshMin, eyeMeshMax,
                         viewRadius, viewAngle, visibleTarget, targetMask, obstacleMask, _playerObject, visionSystem),
                  RULES(AtLeast(_timeOfPlayerVisibility, 0), Above(getCaughtTime, 0), Above(viewRadius, 0),
                        Between(viewAngle, 0, 360)),
                  OPERATIONS(StartSearchingForTarget, StopSearchingForTarget, FindVisibleTargets, EnableEyeMesh,
                             DisableEyeMesh, PlayerGetCaught, ManageReviveOption));

}  // namespace game
