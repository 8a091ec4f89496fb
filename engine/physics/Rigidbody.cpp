/*
 * Forwards the component's calls to the Bullet body behind its proxy. Nearly every method starts
 * with Prepare, which registers the component if needed, builds pending structure and applies the
 * public fields; only when it returns true may the body be used. Without a body, getters fall back
 * to the stored velocities or the transform, pose setters write the transform, and forces are
 * dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBt;
using bullet::ToVec;

// The stored velocities and the proxy are runtime state and stay out of the reflected fields.
REFLECT_COMPONENT(Rigidbody, FIELDS(mass, drag, angularDrag, useGravity, isKinematic, constraints, collisionDetection,
                                    detectCollisions));

Rigidbody::~Rigidbody() {
    if (proxy_) proxy_->world->System().Unregister(*this);
}

void Rigidbody::OnEnable() {
    GetEngine().Module<PhysicsSystem>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (proxy_) proxy_->world->System().Unregister(*this);
}

// Const so that getters can call it, although it may register the component and change the world.
// The flush comes before the settings, and the body pointer is tested last because a proxy may
// still have no body after both.
bool Rigidbody::Prepare() const {
    // A sibling's OnEnable may push the body before the body's own OnEnable ran in the same batch: enter now.
    if (!proxy_ && Enabled() && Object().ActiveInHierarchy() && !IsDestroying())
        GetEngine().Module<PhysicsSystem>().Register(const_cast<Rigidbody&>(*this));
    if (!proxy_) return false;
    proxy_->world->Flush();
    proxy_->world->ApplyBodySettings(*proxy_);
    return proxy_->body != nullptr;
}

Vec3 Rigidbody::Velocity() const {
    if (!Prepare()) return velocity_;
    return ToVec(proxy_->body->getLinearVelocity());
}

// The stored copy is written before Prepare, so a velocity set while the body is out of the
// simulation is not lost.
void Rigidbody::SetVelocity(Vec3 velocity) {
    velocity_ = velocity;
    if (!Prepare()) return;
    btRigidBody& body = *proxy_->body;
    // The linear factor scales each axis: with a factor of (1, 0, 1), a velocity of (3, 4, 5)
    // becomes (3, 0, 5). Setting a velocity does not wake a Bullet body, hence the activation
    // below.
    body.setLinearVelocity(ToBt(velocity) * body.getLinearFactor());
    if (!isKinematic) body.activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (!Prepare()) return angularVelocity_;
    return ToVec(proxy_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    if (!Prepare()) return;
    btRigidBody& body = *proxy_->body;
    body.setAngularVelocity(ToBt(radiansPerSecond) * body.getAngularFactor());
    if (!isKinematic) body.activate(true);
}

// Reads the pose from the proxy, not the transform, which may lag behind the simulation until the
// step writes it back.
Vec3 Rigidbody::Position() const {
    if (!Prepare()) return GetTransform().Position();
    Vec3 p;
    Quat q;
    PhysicsWorld::ObjectPoseOf(*proxy_, p, q);
    return p;
}

Quat Rigidbody::Rotation() const {
    if (!Prepare()) return GetTransform().Rotation();
    Vec3 p;
    Quat q;
    PhysicsWorld::ObjectPoseOf(*proxy_, p, q);
    return q;
}

// TeleportBody takes no pose, so the transform has to hold the new one before the call.
void Rigidbody::SetPosition(Vec3 position) {
    GetTransform().SetPosition(position);
    if (Prepare()) proxy_->world->TeleportBody(*proxy_);
}

void Rigidbody::SetRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
    if (Prepare()) proxy_->world->TeleportBody(*proxy_);
}

// Only records a target on the proxy; a second call before the target is used replaces the first.
// Position and rotation have separate flags, so either can be requested alone.
void Rigidbody::MovePosition(Vec3 position) {
    if (!Prepare()) {
        GetTransform().SetPosition(position);
        return;
    }
    proxy_->hasMovePosition = true;
    proxy_->movePosition = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (!Prepare()) {
        GetTransform().SetRotation(rotation);
        return;
    }
    proxy_->hasMoveRotation = true;
    proxy_->moveRotation = rotation;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Prepare() || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Bullet divides a force by the mass, so it is multiplied in first: 3 m/s² on a 2 kg body
        // needs 6 N. Prepare has just brought the applied mass up to date.
        case ForceMode::Acceleration: body.applyCentralForce(f * proxy_->applied.mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Adds to the velocity directly, so mass plays no part; the factor keeps locked axes
            // still.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate(true);
}

// The local direction is turned by the simulated rotation, and AddForce then does the checks and
// the waking.
void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
    AddForce(Rotation() * localForce, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Prepare() || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Acceleration: {
            // torque = I * alpha, with the world inertia tensor.
            const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
            body.applyTorque(inertia * t);
            break;
        }
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    if (!Prepare() || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    // The lever arm runs from the centre of mass in world axes. Bullet adds the torque of arm ×
    // force to the central push, so a zero arm gives no spin.
    const btVector3 rel = ToBt(worldPosition) - body.getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    const float bodyMass = proxy_->applied.mass;
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, rel); break;
        case ForceMode::Acceleration: body.applyForce(f * bodyMass, rel); break;
        case ForceMode::Impulse: body.applyImpulse(f, rel); break;
        // An impulse of mass times f changes the centre's velocity by f, while an offset point
        // still gains spin according to the inertia.
        case ForceMode::VelocityChange: body.applyImpulse(f * bodyMass, rel); break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vec3 position, float explosionRadius, float upwardsModifier,
                                  ForceMode mode) {
    if (!Prepare() || isKinematic) return;
    const Vec3 com = ToVec(proxy_->body->getCenterOfMassPosition());
    const float distance = math::Distance(position, com);
    // Range and fall-off use the distance to the given position, not to the lowered centre, so
    // upwardsModifier changes only the direction.
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    const Vec3 from = position - math::Up() * upwardsModifier;
    Vec3 direction = math::Normalized(com - from);
    // A body exactly at the apparent centre has no direction away from it and is pushed straight
    // up.
    if (math::SqrMagnitude(direction) == 0.0f) direction = math::Up();
    // With force 100, radius 10 and distance 4, the falloff is 0.6 and the push 60; at distance 10
    // it reaches 0.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
    if (!Prepare() || isKinematic) return;
    btRigidBody& body = *proxy_->body;
    // Both velocities are cleared first, so that a later wake-up does not resume the old motion.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (Prepare() && !isKinematic) proxy_->body->activate(true);
}

// A kinematic body, or one outside the simulation, counts as awake.
bool Rigidbody::IsSleeping() const {
    if (!Prepare() || isKinematic) return false;
    return !proxy_->body->isActive();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (!Prepare()) return GetTransform().Position();
    return ToVec(proxy_->body->getCenterOfMassPosition());
}

}  // namespace engine
