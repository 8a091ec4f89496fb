#pragma once
// Rigidbody: makes its object (and the colliders on it and below it that have no nearer rigid body) move under
// physics. Dynamic bodies are integrated by the world and write their pose back to the transform after each
// physics step; kinematic bodies follow their transform (or MovePosition/MoveRotation) and push dynamic bodies.
//
// The fields are read at every physics step and at the start of every method below, so
// `body->isKinematic = false; body->AddForce(...)` applies the force to the now dynamic body. The methods work from
// the moment the object is active, also from a sibling's OnEnable that runs before this component's own.
// Moving the transform teleports the body at the next step: a dynamic body keeps its velocity, a kinematic one gets
// none from the jump (MovePosition/MoveRotation sweep a kinematic body with a velocity that pushes what it meets).
// Resting bodies fall asleep after about two seconds; forces, velocity changes and teleports wake them.
// Continuous collision detection sweeps bodies whose solid colliders are one convex shape on the body's own object
// (the usual projectile); a body made of several colliders is tested at the end of each step only.
// The centre of mass is the volume-weighted centre of the body's solid colliders. The body's layer for collision
// filtering is its object's layer (queries use each collider's own layer).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"

namespace engine {

struct RigidbodyProxy;

class Rigidbody final : public Component {
    SOAK_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    float mass = 1.0f;          ///< Kilograms. [>= 0.0001]
    float drag = 0.0f;          ///< Linear damping: velocity falls by about e^-drag per second. [>= 0]
    float angularDrag = 0.05f;  ///< Angular damping, as drag. [>= 0]
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    /// False: the body neither collides nor raises contact callbacks (queries still see its colliders).
    bool detectCollisions = true;

    /// World linear velocity (m/s). Kinematic bodies report the velocity of their last move.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// World angular velocity (radians per second).
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);

    /// The simulated pose of the object (the transform's pose once the step has written it back).
    Vec3 Position() const;
    Quat Rotation() const;
    /// Teleports the body and its object now (no velocity from the jump).
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// Moves the body to the pose during the next physics step: kinematic bodies sweep there (pushing what they
    /// meet) and the transform follows after the step; dynamic bodies are teleported at the step.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    /// Ignored by kinematic bodies. Force/Acceleration act over the next physics step only.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
    /// A push away from `position` of `explosionForce` that falls off linearly to 0 at `explosionRadius` (radius 0:
    /// no fall-off); a body farther than the radius is untouched. `upwardsModifier` moves the explosion's apparent
    /// centre down by that many metres, lifting the push. Applied at the centre of mass.
    void AddExplosionForce(float explosionForce, Vec3 position, float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    Vec3 WorldCenterOfMass() const;
    /// True while the body takes part in the simulation (enabled on an active object of a loaded scene).
    bool InSimulation() const { return proxy_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    /// Builds pending structure and applies changed fields so Bullet reflects this body; false when not simulated.
    bool Prepare() const;

    RigidbodyProxy* proxy_ = nullptr;
    // Held while the body is out of the simulation; applied when it (re)enters.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
};

}  // namespace engine
