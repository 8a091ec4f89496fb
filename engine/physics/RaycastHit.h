#pragma once
// RaycastHit: one result of a ray or sphere cast. The pointers are valid until the end of the frame's deferred
// destroys; keep a Ref<Collider> to hold on to a hit collider longer.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};       ///< World point of impact (zero for a sphere cast that starts inside the collider).
    Vec3 normal{0.0f};      ///< World surface normal at the impact, pointing out of the collider.
    float distance = 0.0f;  ///< Metres from the origin along the direction (0 for initial overlaps).
    Collider* collider = nullptr;

    /// The rigid body the collider is attached to, if any.
    Rigidbody* GetRigidbody() const;
    /// The rigid body's transform when the collider has one, else the collider's.
    Transform* GetTransform() const;
};

}  // namespace engine
