// The cover shooter's movement: running at the enemy, backing off, strafing, and calling other fighters.

#include <array>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/FighterPeers.h"
#include "game/fighters/FighterRoster.h"
#include "game/fighters/GoingToCoverBehaviour.h"

namespace game::TovekAISpace {

namespace {

constexpr float kFaceEnemySpeed = 7.0f;
constexpr float kStrafeFaceSpeed = 20.0f;
constexpr float kStrafeCastRadius = 0.15f;
constexpr int kStrafeNavCheckEvery = 5;  // steps between the mesh and path tests of a strafe

bool Foreign(const engine::RaycastHit& hit, const engine::Transform& self) {
    return hit.collider && !hit.collider->GetTransform().IsChildOf(self);
}

/// Whether a ray meets anything outside `self`.
bool RayBlocked(engine::Vec3 origin, engine::Vec3 direction, float length, int layers, const engine::Transform& self) {
    // Every hit is examined, not just the first, because the fighter's own colliders may come
    // before the obstacle.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction, length, layers))
        if (Foreign(hit, self)) return true;
    return false;
}

}  // namespace

void CoverShooterBehaviour::RunTo(engine::Vec3 point) {
    ai_->MoveTo(point, moveSpeed, turnSpeed, moveAnim, idleMoveT, "front", distanceFromEnemy);
    // Running drops a pending side change, so the next strafe draws its side at random again.
    changeStrafeDir = false;
    _shootAnimTCompleteTimer = 0.0f;
    isMoving = true;
    if (!ai_->isAttacking) PlayChaseAudio();
}

// Takes one backward step per call while facing the target. It first checks for obstacles behind
// and for reachable ground, and stands idle instead when either check fails.
void CoverShooterBehaviour::MoveBackwardsFrom(engine::Vec3 target) {
    engine::Transform& self = GetTransform();
    const float radius = ai_->AgentRadius();
    const engine::Vec3 position = self.Position();
    const engine::Vec3 back = -self.Forward();
    const engine::Vec3 backPoint = ai_->ValidateYPoint(position + back * (ai_->AgentHeight() - 0.25f));
    // Other fighters and covers count as obstacles too, so the fighter does not back into an ally
    // or its own cover.
    int layers = ai_->vision.layersToDetect | agentLayersToCall | strafeLayersToAvoid;
    if (goingToCover) layers |= goingToCover->coverLayers;
    const engine::Vec3 step{backPoint.x, position.y, backPoint.z + 0.5f};
    const engine::Vec3 further = step + engine::Vec3(0.0f, 0.0f, moveBackwardsDistance / 2.0f);
    // Both rays share origin and direction, so the longer one decides. With radius 0.5 and
    // moveBackwardsDistance 5 they reach 1.3 m and 3.83 m; with a distance of 1 the second shrinks
    // to 1.17 m and the fixed 1.3 m takes over.
    if (RayBlocked(ai_->Center(), back, 2.0f * radius + 0.3f, layers, self) ||
        RayBlocked(ai_->Center(), back, moveBackwardsDistance / 1.5f + radius, layers, self) ||
        !ai_->IsPathReachable(step) || !ai_->IsPathReachable(further)) {
        isMovingBackwards = false;
        IdleStance();
        return;
    }
    StopStrafe();
    // RotateTo alone does the turning. The move below gets turn speed 0, otherwise it could turn
    // the fighter towards its walking direction, away from the target.
    ai_->RotateTo(target, turnSpeed);
    ai_->MoveTo(step, moveBackwardsSpeed, 0.0f, moveBackwardsAnim, moveBackwardsAnimT, "backwards", 0.0f);
    isMovingBackwards = true;
}

// Leaves strafingDir and changeStrafeDir alone, so a side change requested earlier survives the
// stop. The next Strafing call draws fresh times.
void CoverShooterBehaviour::StopStrafe() {
    isStrafing = false;
    isStrafeWait = false;
    _strafeTimer = 0.0f;
    _strafeWaitTimer = 0.0f;
}

// The flip happens when Strafing next draws a strafe, after which the usual wait still comes
// first.
void CoverShooterBehaviour::ChangeStrafeDirection() {
    StopStrafe();
    changeStrafeDir = true;
}

// Works as a small state machine, one phase per call: draw the times and side, wait, then step
// sideways until StrafeStep ends the strafe. The timers add the frame time, so it should run at
// most once per frame.
void CoverShooterBehaviour::Strafing() {
    engine::SceneObject* enemy = ai_->enemyToAttack.Get();
    if (abortStrafe) {
        if (enemy) ai_->RotateTo(enemy->GetTransform().Position(), kFaceEnemySpeed);
        ai_->animManager.Play(idleAnim, idleMoveT);
        return;
    }
    if (isStrafeWait) {
        // The pose of a shot in progress takes precedence over the idle animation, which would
        // otherwise cut it short during the wait.
        if (singleShotPass) {
            FiringPose();
        } else {
            if (enemy) ai_->RotateTo(enemy->GetTransform().Position(), kFaceEnemySpeed);
            ai_->animManager.Play(idleAnim, idleMoveT);
        }
        _strafeWaitTimer += engine::Time::DeltaTime();
        if (_strafeWaitTimer >= _strafeWaitTime) {
            isStrafeWait = false;
            isStrafing = true;
            _strafeTimer = 0.0f;
            // Starting from 0 makes the very first step run the mesh and path tests.
            strafeStepCount = 0;
        }
        return;
    }
    if (isStrafing) {
        StrafeStep();
        return;
    }
    // Only the exact pair (-1, -1) means endless. The stored -1 then fails the `_strafeTime >= 0`
    // test in StrafeStep, so the timer cannot end the strafe.
    const bool endless = strafeTime.x == -1.0f && strafeTime.y == -1.0f;
    _strafeTime = endless ? -1.0f : engine::Random::Range(strafeTime.x, strafeTime.y);
    _strafeWaitTime = engine::Random::Range(strafeWaitTime.x, strafeWaitTime.y);
    // After a blocked strafe or a requested change, 1 - strafingDir swaps 0 and 1; otherwise the
    // side is random.
    strafingDir = changeStrafeDir ? 1 - strafingDir : engine::Random::Range(0, 2);
    changeStrafeDir = false;
    _strafeWaitTimer = 0.0f;
    isStrafeWait = true;
}

void CoverShooterBehaviour::StrafeStep() {
    engine::Transform& self = GetTransform();
    const bool left = strafingDir == 0;
    const engine::Vec3 side = left ? -self.Right() : self.Right();
    const engine::Vec3 position = self.Position();
    engine::Vec3 toEnemy = ai_->enemyColPoint - position;
    toEnemy.y = 0.0f;
    const float d = engine::math::Magnitude(toEnemy);
    // The line to the enemy turned a quarter towards the strafing side, as long as the line itself.
    const engine::Vec3 quarter =
        left ? engine::Vec3(-toEnemy.z, 0.0f, toEnemy.x) : engine::Vec3(toEnemy.z, 0.0f, -toEnemy.x);
    // While the fighter faces the enemy, the quarter turn is d metres along `side`, so taking away
    // d - 1 leaves about one metre. With the enemy 10 m ahead on +z and a strafe to the right,
    // quarter is (10, 0, 0), and 9 m less gives (1, 0, 0) before the fixed offset. Being
    // recomputed each step, the goal follows the enemy as it moves.
    const engine::Vec3 sidePoint = position + quarter - (d - 1.0f) * side + engine::Vec3(0.0f, 0.0f, 0.5f);
    if (!StrafeTestsPass(side)) {
        isStrafeWait = false;
        isStrafing = false;
        // The blocked side is not tried again straight away: the next draw takes the opposite one.
        changeStrafeDir = true;
        return;
    }
    if (engine::SceneObject* enemy = ai_->enemyToAttack.Get())
        ai_->RotateTo(enemy->GetTransform().Position(), kStrafeFaceSpeed);
    ai_->MoveTo(sidePoint, strafeSpeed, 0.0f, left ? leftStrafeAnim : rightStrafeAnim, strafeAnimT,
                left ? "left" : "right", 0.0f);
    _strafeTimer += engine::Time::DeltaTime();
    if (_strafeTime >= 0.0f && _strafeTimer >= _strafeTime) StopStrafe();
}

// Answers whether the next sideways step may be taken. It checks the navigation mesh, then
// obstacles beside the fighter, then whether the enemy stays visible from that side; the first
// failure ends the strafe.
bool CoverShooterBehaviour::StrafeTestsPass(engine::Vec3 side) {
    engine::Transform& self = GetTransform();
    const float radius = ai_->AgentRadius();
    // With radius 0.5 and height 2 this looks 2 m to the side.
    const float reach = 2.0f * radius + ai_->AgentHeight() / 2.0f;
    // The counter is tested before it grows, so the mesh and path are checked on steps 0, 5, 10
    // and so on. The cast and the sight test below run on each step.
    if (strafeStepCount++ % kStrafeNavCheckEvery == 0) {
        if (!ai_->IsPointOnNavMesh(self.Position(), radius)) return false;
        if (!ai_->IsPathReachable(self.Position() + side * reach)) return false;
    }
    const int castLayers = ai_->vision.hostileAndAlertLayers | strafeLayersToAvoid | ai_->vision.layersToDetect;
    // At most 7 hits are written, and entries from `count` on may be left from an earlier cast, so
    // the loop must stop at count.
    const int count = engine::Physics::SphereCastNonAlloc(ai_->Center(), kStrafeCastRadius, side,
                                                          std::span(castBuffer_).first(7), reach, castLayers);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = castBuffer_[i];
        // A hit with distance 0 or a point at the origin carries no usable contact, so it does not
        // block the strafe.
        if (Foreign(hit, self) && hit.distance != 0.0f && hit.point != engine::Vec3(0.0f)) return false;
    }
    engine::SceneObject* enemy = ai_->enemyToAttack.Get();
    if (!enemy) return false;
    const engine::Vec3 c = ai_->centerPosition;
    const float offset = radius + 0.7f;
    // The probe sits beside the body centre on the strafing side, 1.2 m out for a radius of 0.5.
    // Seeing the enemy from there stops the fighter from strafing behind something that hides its
    // target.
    const engine::Vec3 probe =
        self.TransformPoint(engine::Vec3(strafingDir == 0 ? c.x - offset : c.x + offset, c.y, c.z));
    const int sightLayers = ai_->vision.hostileAndAlertLayers | ai_->vision.layersToDetect;
    // The range is measured from the fighter rather than the probe; the extra 5 m makes up for
    // that offset.
    return ai_->CheckTargetVisibleWithRay(*enemy, probe, ai_->enemyColPoint - probe,
                                          engine::math::Distance(ai_->enemyColPoint, self.Position()) + 5.0f,
                                          sightLayers);
}

void CoverShooterBehaviour::CallOthers() {
    // Fetched here because the going-to-cover behaviour also calls this method, outside this
    // behaviour's own frame.
    ai_ = Fighter();
    engine::SceneObject* enemy = ai_ ? ai_->enemyToAttack.Get() : nullptr;
    if (!callOthers || !enemy) return;
    _callOthers += engine::Time::DeltaTime();
    if (_callOthers < callOthersTime) return;
    // The wait restarts before anyone is looked for, so a round that reaches nobody is also
    // followed by a full callOthersTime.
    _callOthers = 0.0f;
    engine::Transform& self = GetTransform();
    if (!AnyFighterAnswersCallFrom(*ai_, self.Position(), callRadius, agentLayersToCall)) return;
    std::array<engine::Collider*, 20> found{};
    const int count = engine::Physics::OverlapSphereNonAlloc(self.Position(), callRadius, found, agentLayersToCall);
    for (int i = 0; i < count; ++i) {
        engine::Transform& otherT = found[i]->GetTransform();
        const engine::Transform& enemyT = enemy->GetTransform();
        // Checked in both directions, so a collider above or below the enemy or the caller in the
        // hierarchy is left out.
        if (otherT.IsChildOf(enemyT) || enemyT.IsChildOf(otherT) || otherT.IsChildOf(self) || self.IsChildOf(otherT))
            continue;
        TovekAI* other = found[i]->Object().GetComponent<TovekAI>();
        // A fighter that has its own enemy, or a later capture time than the caller, keeps its own
        // information. Equal times still let the call through.
        if (!other || other->enemyToAttack || other->captureEnemyTimeStamp > ai_->captureEnemyTimeStamp) continue;
        if (!ReceivesCallsFromOthers(*other)) continue;
        if (!callPassesColliders) {
            const engine::Vec3 origin = self.Position() + engine::Vec3(0.0f, ai_->vision.sightLevel, 0.0f);
            const engine::Vec3 target = found[i]->ClosestPoint(origin);
            engine::RaycastHit hit;
            const engine::Vec3 dir = target - origin;
            bool reached = false;
            for (const engine::RaycastHit& h : engine::Physics::RaycastAll(
                     origin, dir, engine::math::Magnitude(dir) + 3.0f, ai_->vision.layersToDetect)) {
                if (!Foreign(h, self)) continue;
                reached = h.collider->GetTransform().IsChildOf(other->GetTransform());
                // The first hit outside the caller decides: the call gets through only if that hit
                // belongs to the called fighter. A wall in front, or no hit at all, leaves
                // `reached` false.
                break;
            }
            if (!reached) continue;
        }
        // The called fighter receives a place near the enemy, not the enemy itself. It is set
        // before the state change so that it is ready when the attack state starts; a cover
        // shooter walks there through NoEnemy.
        other->checkEnemyPosition = other->RandomSpherePoint(ai_->enemyColPoint, -1.0f, true);
        other->TurnToAttackState();
    }
}

}  // namespace game::TovekAISpace
