/*
 * Launches a rigid body once, then shapes its flight each physics step: extra gravity bends the
 * path and the facing follows the velocity. The body is found on waking, before the launch needs
 * it; without one, launch and steps do nothing.
 */
#include "game/foundation/ParabolicBullet3D.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
/// Squared speed (m^2/s^2) below which the shot keeps its facing.
constexpr float kMinTurnSqrSpeed = 0.01f;
}  // namespace

void ParabolicBullet3D::OnWake() {
    if (!rb) rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void ParabolicBullet3D::OnStart() {
    if (engine::Rigidbody* body = rb.Get())
        body->SetVelocity(GetTransform().Forward() * forwardSpeed + engine::math::Up() * upwardForce);
}

void ParabolicBullet3D::OnPhysicsStep() {
    engine::Rigidbody* body = rb.Get();
    if (!body) return;
    // Acceleration mode makes the pull independent of the body's mass.
    body->AddForce(engine::Physics::Gravity() * gravityMultiplier, engine::ForceMode::Acceleration);
    const engine::Vec3 velocity = body->Velocity();
    // A velocity near zero has no usable direction for LookRotation.
    if (engine::math::SqrMagnitude(velocity) <= kMinTurnSqrSpeed) return;
    engine::Transform& t = GetTransform();
    // With rotateSpeed 12 and a 0.02 s step, each step covers 0.24 of the angle still left.
    t.SetRotation(engine::math::Slerp(t.Rotation(), engine::math::LookRotation(velocity, engine::math::Up()),
                                      rotateSpeed * engine::Time::FixedDeltaTime()));
}

REFLECT_COMPONENT(ParabolicBullet3D, FIELDS(forwardSpeed, upwardForce, gravityMultiplier, rotateSpeed, rb));

}  // namespace game
