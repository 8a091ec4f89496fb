/*
 * Moves the character from the joystick and fires a ray-based gun while the shoot button is held.
 * Each update walks first, then places the eye from the new pose, then counts down the cooldown
 * and perhaps fires, so a shot leaves from where the character stands after this frame's step.
 * FireOnce does not look at the cooldown itself; OnUpdate keeps the firing rate.
 */
#include "game/story/StoryPlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/Joystick.h"
#include "engine/packages/TouchButton.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/UCCDamage.h"
#include "game/story/ExplosionObject.h"
#include "game/story/older/OlderKidShot.h"
#include "game/story/older/OpponentKidDamage.h"

namespace game {

namespace {

constexpr int kMaxHits = 8;

}  // namespace

void StoryPlayerController::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return;
    Walk(dt);
    PlaceEye();
    // Clamping at 0 drops any overshoot: with a 0.2 s interval and 0.03 s frames, shots come every
    // seventh frame, 0.21 s apart.
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    if (shootButton && shootButton->IsPressed() && cooldown_ <= 0.0f) {
        FireOnce();
        cooldown_ = fireInterval;
    }
}

void StoryPlayerController::Walk(float dt) {
    if (!joystick) return;
    const engine::Vec2 stick = joystick->Direction();
    // Capped at 1 so that a diagonal stick of length above 1 does not walk faster than moveSpeed.
    const float deflection = std::min(1.0f, std::sqrt(stick.x * stick.x + stick.y * stick.y));
    if (deflection < deadZone) return;
    engine::Transform& body = GetTransform();
    // With x as the first argument, yaw 0 faces +z and a stick pushed right gives 90 degrees.
    const float targetYaw = std::atan2(stick.x, stick.y) * 180.0f / 3.14159265f;
    const float currentYaw = body.EulerAngles().y;
    // Wraps the difference into -180 to 180 so the body turns the short way: target 10 and current
    // 350 give 200 - 180 = 20 degrees, not -340. The added 540 keeps fmod's input from going
    // negative for a current yaw up to 360.
    float turn = std::fmod(targetYaw - currentYaw + 540.0f, 360.0f) - 180.0f;
    const float step = turnSpeed * dt;
    turn = std::clamp(turn, -step, step);
    body.SetRotation(engine::math::Euler(0.0f, currentYaw + turn, 0.0f));
    const engine::Vec3 heading(stick.x / deflection, 0.0f, stick.y / deflection);
    // Moves along the stick, not along the facing, so walking starts before the turn is complete.
    // A stick at (0, 0.5) gives heading +z and half of moveSpeed.
    body.SetPosition(body.Position() + heading * (moveSpeed * deflection * dt));
}

void StoryPlayerController::PlaceEye() {
    if (!eye) return;
    const engine::Transform& body = GetTransform();
    eye->SetPositionAndRotation(body.Position() + engine::Vec3(0.0f, eyeHeight, 0.0f) + body.Forward() * eyeForward,
                                body.Rotation());
}

bool StoryPlayerController::FireOnce() {
    // Counts misses too.
    ++shots_;
    engine::Transform& body = GetTransform();
    const engine::Vec3 origin = body.Position() + engine::Vec3(0.0f, muzzleHeight, 0.0f);
    const auto hits = engine::Physics::RaycastAll(origin, body.Forward(), range, engine::Physics::DefaultRaycastLayers,
                                                  engine::QueryTriggerInteraction::Ignore);
    int looked = 0;
    for (const engine::RaycastHit& hit : hits) {
        // The character's own colliders use up part of this limit as well.
        if (++looked > kMaxHits || !hit.collider) break;
        engine::SceneObject& object = hit.collider->Object();
        if (object.GetTransform().IsChildOf(body)) continue;  // its own colliders
        if (auto* prop = object.GetComponent<ExplosionObject>()) {
            prop->Hit();
            return true;
        }
        if (auto* kid = hit.collider->GetComponentInParent<OpponentKidDamage>()) {
            SoakKid(*kid, damage, body);
            return true;
        }
        if (auto* fighter = hit.collider->GetComponentInParent<UCCDamage>()) {
            fighter->Damage(damage);
            return true;
        }
        // Any other collider, such as a wall, stops the shot, so targets later in the list are not
        // reached.
        return false;
    }
    return false;
}

REFLECT_COMPONENT(StoryPlayerController,
                  FIELDS(joystick, shootButton, eye, eyeHeight, eyeForward, moveSpeed, turnSpeed, deadZone,
                         fireInterval, damage, range, muzzleHeight),
                  RULES(Above(moveSpeed, 0.0f), Above(turnSpeed, 0.0f), Between(deadZone, 0.0f, 0.99f),
                        Above(fireInterval, 0.0f), AtLeast(damage, 0.0f), Above(range, 0.0f)),
                  OPERATIONS(FireOnce));

}  // namespace game
