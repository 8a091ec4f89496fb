#pragma once
// Collision: what OnCollisionEnter / OnCollisionExit receive. Seen from the receiving side: `collider` is the other
// collider, `thisCollider` the receiver's own. The pointers are valid during the callback only.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};         ///< World point midway between the two surfaces.
    Vec3 normal{0.0f};        ///< Unit world normal pointing from the other collider towards this one.
    float separation = 0.0f;  ///< Metres between the surfaces; negative while they penetrate.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        ///< The other collider.
    Rigidbody* rigidbody = nullptr;      ///< The other collider's rigid body (null for a static collider).
    Collider* thisCollider = nullptr;    ///< The receiver's collider.
    std::vector<ContactPoint> contacts;  ///< Contact points at enter; empty at exit.
    /// Velocity of the other body relative to this one just before the step that made the contact (m/s).
    Vec3 relativeVelocity{0.0f};
    /// Total impulse the solver applied along the contact normals in that step (N*s).
    Vec3 impulse{0.0f};

    SceneObject& GetObject() const;   ///< The other collider's object.
    Transform& GetTransform() const;  ///< The other rigid body's transform, or the other collider's.
    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
