#pragma once
// Collider: the base of the shapes that take part in physics (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider). A collider belongs to the rigid body nearest above it (its own object first, then its parents);
// without one it is static.
//
// Run-time switches:
//  - enabled (SetEnabled) and the object's active flag add and remove the collider. Removal ends its contacts at
//    once: the exit callbacks of its current contacts are delivered inside that call to the sides whose objects are
//    still active and not being destroyed (a destroyed collider's partner gets its exit; the destroyed side does not).
//  - isTrigger, the shape fields, the object's layer and scale are read at every physics step; a change takes effect
//    for contacts from that step on (a trigger that becomes solid ends its trigger contacts with exits and starts
//    collision contacts). Queries read isTrigger at once.
// Poses: the simulation reads the transform at each physics step (or Physics::SyncTransforms); queries between
// steps see the poses of the last step. A collider enabled since then is placed where its object stands.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
    SOAK_COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    /// Reports overlaps through OnTrigger* callbacks and lets bodies pass, instead of colliding.
    bool isTrigger = false;
    /// Friction coefficient of the surface (combined by product with the other surface's). [>= 0]
    float friction = 0.6f;
    /// Restitution: 0 = no bounce, 1 = elastic (combined by product). [0, 1]
    float bounciness = 0.0f;

    /// World-space axis-aligned box around the collider (from the current transform).
    ::engine::Bounds Bounds() const;
    /// The point of the collider nearest to `point` (from the current transform); `point` itself when it lies
    /// inside. Non-convex meshes return the nearest point of their surface.
    Vec3 ClosestPoint(Vec3 point) const;
    /// The rigid body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// True while the collider takes part in the simulation (enabled on an active object of a loaded scene).
    bool InSimulation() const { return proxy_ != nullptr; }
    /// Creation order of colliders (queries and contact callbacks are ordered by it).
    uint64_t Serial() const { return serial_; }

    /// The geometry the fields describe (before scaling).
    virtual ColliderShape Shape() const = 0;
    /// The geometry with the object's current lossy scale applied.
    ScaledShape CurrentScaledShape() const;
    /// World pose of the shape's centre: object position + rotated scaled centre, and the object's rotation.
    Vec3 WorldCenter() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    ColliderProxy* proxy_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace engine
