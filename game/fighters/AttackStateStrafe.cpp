// AttackStateBehaviour: strafing around the enemy while idle (trigger, pause, steps, stop or turn).
#include <array>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/AttackStateBehaviour.h"

namespace game::TovekAISpace {

namespace {

// Both values are also the possible results of Random::Range(0, 2), whose upper end is excluded,
// so they must stay 0 and 1.
constexpr int kLeft = 0;
constexpr int kRight = 1;

}  // namespace

// Settles the side, the length and the pause beforehand, but starts only the pause; StrafeWait
// turns it into strafing. A trigger during either phase is ignored, so it cannot redraw them
// midway.
void AttackStateBehaviour::TriggerStrafe() {
    if (isStrafing || isStrafeWait) return;
    switch (strafeDirection) {
        case StrafeDirection::Left: strafeDir = kLeft; break;
        case StrafeDirection::Right: strafeDir = kRight; break;
        case StrafeDirection::LeftAndRight: strafeDir = engine::Random::Range(0, 2); break;
    }
    // Both ends at -1 mean strafing without a time limit. The duration is then -1, which
    // StrafeStep's check for a non-negative duration never lets expire.
    const bool endless = strafeTime.x == -1.0f && strafeTime.y == -1.0f;
    strafeDuration = endless ? -1.0f : Draw(strafeTime);
    strafeWaitDuration = Draw(strafeWaitTime);
    strafeWaitElapsed = 0.0f;
    isStrafeWait = true;
}

void AttackStateBehaviour::StrafeWait(TovekAI& ai) {
    if (!isStrafeWait) return;
    // The pause belongs to standing idle: once the fighter does something else it is dropped, and
    // a new trigger is needed.
    if (!idle) {
        isStrafeWait = false;
        return;
    }
    ai.animManager.Play(idleAnim, idleMoveT);
    strafeWaitElapsed += engine::Time::DeltaTime();
    if (strafeWaitElapsed < strafeWaitDuration) return;
    isStrafeWait = false;
    isStrafing = true;
    strafeElapsed = 0.0f;
    strafeCheckPathElapsed = 0;
}

// One frame of strafing: check the way, face the enemy, then move sideways. The checks come first
// so that a blocked side costs no step.
void AttackStateBehaviour::StrafeStep(TovekAI& ai, engine::SceneObject& enemy) {
    const engine::Transform& t = ai.GetTransform();
    const bool left = strafeDir == kLeft;
    const engine::Vec3 side = left ? -t.Right() : t.Right();
    const float probeLength = 2.0f * ai.AgentRadius() + ai.AgentHeight() / 2.0f;

    // The navigation checks run on every fifth step, the obstacle check below on each one. Off the
    // navigation mesh strafing ends outright; an unreachable side may still turn it around.
    if (++strafeCheckPathElapsed >= 5) {
        strafeCheckPathElapsed = 0;
        if (!ai.IsPointOnNavMesh(t.Position(), ai.AgentRadius())) {
            StopStrafe();
            return;
        }
        if (!ai.IsPathReachable(t.Position() + side * probeLength)) {
            StopOrChangeStrafe(ai);
            return;
        }
    }
    if (StrafeBlocked(ai, enemy, side)) {
        StopOrChangeStrafe(ai);
        return;
    }

    // Facing is handled by RotateTo alone; MoveTo gets a turn speed of 0 so that it does not turn
    // the fighter towards the side point.
    ai.RotateTo(enemy.GetTransform().Position(), 20.0f);
    ai.MoveTo(StrafeSidePoint(ai, side), strafeSpeed, 0.0f, left ? leftStrafeAnim : rightStrafeAnim, strafeAnimT,
              left ? "left" : "right", 0.0f);
    strafeElapsed += engine::Time::DeltaTime();
    if (strafeDuration >= 0.0f && strafeElapsed >= strafeDuration) StopStrafe();
}

engine::Vec3 AttackStateBehaviour::StrafeSidePoint(const TovekAI& ai, engine::Vec3 side) const {
    const engine::Vec3 position = ai.GetTransform().Position();
    engine::Vec3 line = ai.enemyColPoint - position;
    line.y = 0.0f;
    // The horizontal perpendicular of the line to the enemy on the strafing side, as long as the line: the point
    // circles the enemy rather than sliding along the fighter's own side.
    engine::Vec3 around{line.z, 0.0f, -line.x};  // to the right of the line
    if (strafeDir == kLeft) around = -around;
    // With the fighter at the origin, the enemy at (0, 0, 4), distanceToEnemy 4 and side (1, 0,
    // 0), around is (4, 0, 0), less 3 along the side, plus 0.5 on z: the goal is (1, 0, 0.5).
    return position + around - (ai.distanceToEnemy - 1.0f) * side + engine::Vec3(0.0f, 0.0f, 0.5f);
}

// Two tests: a thin sphere cast to the side for obstacles, then a ray from a place beside the
// fighter to see whether the enemy would still be visible from there.
bool AttackStateBehaviour::StrafeBlocked(TovekAI& ai, engine::SceneObject& enemy, engine::Vec3 side) const {
    const engine::Transform& t = ai.GetTransform();
    const float length = 2.0f * ai.AgentRadius() + ai.AgentHeight() / 2.0f;
    const int castMask = ai.vision.hostileAndAlertLayers | strafeLayersToAvoid | ai.vision.layersToDetect;
    std::array<engine::RaycastHit, 7> hits{};
    const int count = engine::Physics::SphereCastNonAlloc(ai.Center(), 0.15f, side, hits, length, castMask);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[i];
        // A sphere cast reports a collider it already overlaps at its start with zero distance and
        // a zero point, which says nothing about the way ahead.
        if (!hit.collider || hit.distance == 0.0f || hit.point == engine::math::Zero()) continue;
        const engine::Transform& other = hit.collider->GetTransform();
        // The fighter's own parts, and whatever it is attached to, do not block it.
        if (other.IsChildOf(t) || t.IsChildOf(other)) continue;
        return true;
    }
    // For a radius of 0.5 the place is 1.2 to the side in the fighter's local space, hence the
    // negative x for left.
    const float offset = ai.AgentRadius() + 0.7f;
    const engine::Vec3 probe =
        t.TransformPoint(ai.centerPosition + engine::Vec3(strafeDir == kLeft ? -offset : offset, 0.0f, 0.0f));
    const engine::Vec3 toEnemy = ai.enemyColPoint - probe;
    const float toEnemyLength = glm::length(toEnemy);
    // Guards the division when the place coincides with the enemy's point.
    const engine::Vec3 direction = toEnemyLength > 0.0f ? toEnemy / toEnemyLength : side;
    const float rayLength = glm::length(ai.enemyColPoint - t.Position()) + 5.0f;
    const int sightMask = ai.vision.hostileAndAlertLayers | ai.vision.layersToDetect;
    return !ai.CheckTargetVisibleWithRay(enemy, probe, direction, rayLength, sightMask);
}

void AttackStateBehaviour::StopOrChangeStrafe(TovekAI& ai) {
    if (strafeDirection != StrafeDirection::LeftAndRight) {
        StopStrafe();
        return;
    }
    // strafeElapsed is kept, so both sides share one strafeDuration; the new side is tested on the
    // next step.
    strafeDir = strafeDir == kLeft ? kRight : kLeft;
    ai.animManager.Play(idleAnim, idleMoveT);
}

// Ends the pause as well as the strafing. Side and durations stay, since TriggerStrafe sets them
// anew.
void AttackStateBehaviour::StopStrafe() {
    isStrafing = false;
    isStrafeWait = false;
    strafeElapsed = 0.0f;
    strafeWaitElapsed = 0.0f;
    strafeCheckPathElapsed = 0;
}

}  // namespace game::TovekAISpace
