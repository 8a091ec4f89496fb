/*
 * Solves a ballistic arc and uses the same solution for the thrown stone and the drawn preview.
 * CalculateLaunchData picks the starting point: the hand for a throw, `visionPoint` for the line.
 * Launch passes the resulting velocity to the new body and the gravity to its Stone, while
 * DrawPath samples the arc at even time steps.
 */
#include "game/waves/BallLauncher.h"

#include <cmath>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/Stone.h"

namespace game {

// With height 25, gravity -18 and a target 20 away at the same level, rise and fall take 1.667 s
// each, so the flight takes 3.333 s. The stone leaves at 30 upwards and 6 along the ground.
BallLauncher::LaunchData BallLauncher::Calculate(engine::Vec3 origin, engine::Vec3 targetPosition, float height,
                                                 float gravity) {
    const float dy = targetPosition.y - origin.y;
    const engine::Vec3 flat(targetPosition.x - origin.x, 0.0f, targetPosition.z - origin.z);
    // Height above 0 and gravity below 0, as the component's rules demand, keep this root real.
    const float rise = std::sqrt(-2.0f * height / gravity);
    // Above the apex the arc cannot come down on the target: fall time from the apex alone, straight at it.
    const float fall = dy > height ? 0.0f : std::sqrt(2.0f * (dy - height) / gravity);
    LaunchData data;
    data.timeToTarget = rise + fall;
    // Written as a negation so that NaN is caught too; the velocity then stays zero instead of
    // being divided by a useless time.
    if (!(data.timeToTarget > 0.0f)) return data;
    // The speed that gravity uses up exactly at the apex, from v² = 2·|g|·h.
    const float up = std::sqrt(-2.0f * gravity * height) * (gravity < 0.0f ? 1.0f : -1.0f);
    data.initialVelocity = flat / data.timeToTarget + engine::Vec3(0.0f, up, 0.0f);
    return data;
}

void BallLauncher::OnWake() {
    _enemyController = GetComponent<EnemyControllerWaves>();
}

void BallLauncher::OnStart() {
    // The lookup happens just when drawing is already on at start; a path enabled later uses
    // whatever `lineRenderer` then holds.
    if (drawPath && visionPoint) lineRenderer = visionPoint->Object().GetComponent<engine::LineRenderer>();
}

void BallLauncher::OnUpdate() {
    if (drawPath) DrawPath();
}

void BallLauncher::OnDisable() {
    CancelInvoke(&BallLauncher::EnableDrawPath);
}

BallLauncher::LaunchData BallLauncher::CalculateLaunchData(bool isVision) const {
    const engine::Transform* origin = isVision ? visionPoint.Get() : spawnPoint.Get();
    // Zero data has a flight time of 0, so a preview without a target collapses onto its origin.
    if (!origin || !target) return {};
    return Calculate(origin->Position(), target->Position(), height, gravity);
}

void BallLauncher::Launch() {
    engine::Transform* hand = spawnPoint.Get();
    if (!hand || !target) return;
    engine::SceneObject* copy = engine::Instantiate(ballPrefab, hand->Position(), hand->Rotation());
    if (!copy) return;
    EnemyControllerWaves* owner = _enemyController.Get();
    if (owner && owner->enemyType == EnemyControllerWaves::EnemyType::Boss)
        copy->GetTransform().SetLocalScale(engine::Vec3(kBossStoneScale));
    // The stone must fall under the gravity the arc was solved with, or it would miss the target.
    if (auto* stone = copy->GetComponent<Stone>()) stone->gravity = gravity;
    auto* body = copy->GetComponent<engine::Rigidbody>();
    // Stored before the null check, so `ball` does not keep pointing at the previous stone.
    ball = body;
    if (!body) return;
    body->useGravity = false;  // the stone falls under its own gravity (Stone)
    body->SetVelocity(CalculateLaunchData(false).initialVelocity);
}

void BallLauncher::DrawPath() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line || !visionPoint) return;
    const LaunchData data = CalculateLaunchData(true);
    const engine::Vec3 origin = visionPoint->Position();
    // N segments need N + 1 points, the first being the origin.
    line->SetPositionCount(pathResolution + 1);
    line->SetPosition(0, origin);
    for (int i = 1; i <= pathResolution; ++i) {
        // The casts avoid an integer division that would give 0 before the last point. In the
        // example at Calculate, with 10 segments, point 5 is at 1.667 s and 25 up, the apex; point
        // 10 lies on the target.
        const float t = static_cast<float>(i) / static_cast<float>(pathResolution) * data.timeToTarget;
        line->SetPosition(i, origin + data.initialVelocity * t + engine::Vec3(0.0f, 0.5f * gravity * t * t, 0.0f));
    }
}

void BallLauncher::DisableDrawPath() {
    // Emptying the line removes the last arc, which would otherwise stay visible once updates
    // stop.
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
    drawPath = false;
}

REFLECT_COMPONENT(BallLauncher,
                  FIELDS(ballPrefab, visionPoint, spawnPoint, target, height, gravity, drawPath, pathResolution,
                         lineRenderer),
                  RULES(Above(height, 0), Below(gravity, 0), AtLeast(pathResolution, 1)),
                  OPERATIONS(FireBall, Launch, DrawPath, EnableDrawPath, DisableDrawPath));

}  // namespace game
