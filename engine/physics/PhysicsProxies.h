#pragma once
// The physics module's per-component records: what each registered collider, rigid body and joint has in the
// Bullet world of its scene. Internal to engine/physics (pulls in Bullet); PhysicsWorld owns them.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsEnums.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
class PhysicsWorld;
struct RigidbodyProxy;

/// What the user pointer of every Bullet collision object of ours points at.
struct WorldObjectTag {
    enum class Kind { Collider, Body };
    explicit WorldObjectTag(Kind k) : kind(k) {}
    Kind kind;
};

/// Triangle data kept alive for a non-convex mesh shape.
struct MeshBuffers {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderProxy : WorldObjectTag {
    ColliderProxy() : WorldObjectTag(Kind::Collider) {}

    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint64_t serial = 0;
    PhysicsWorld* world = nullptr;

    // State as last built (compared with the component at every step).
    ColliderShape shape;
    Vec3 scale{1.0f};
    bool trigger = false;
    int layer = 0;
    float friction = 0.6f;
    float bounciness = 0.0f;
    std::string reportedProblems;

    RigidbodyProxy* body = nullptr;  ///< The body it moves with; null: static.
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<MeshBuffers> mesh;
    std::unique_ptr<btCollisionObject> object;  ///< Standalone object (static, or a trigger moving with its body).
    int childIndex = -1;                        ///< Index among the body's compound children, -1 when standalone.
    float volume = 0.0f;                        ///< Cubic metres (centre-of-mass weighting).

    uint64_t seenVersion = ~0ull;  ///< Transform version the simulation has taken in.
    bool dirty = true;             ///< Rebuild at the next flush.
    bool poseChanged = false;
};

struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    bool detectCollisions = true;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct RigidbodyProxy : WorldObjectTag {
    RigidbodyProxy() : WorldObjectTag(Kind::Body) {}

    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    PhysicsWorld* world = nullptr;

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  ///< The solids; the body's shape unless `direct`.
    bool direct = false;                        ///< The body's shape is its single solid's own convex shape.
    std::vector<ColliderProxy*> solids;         ///< Compound children, in child order.
    std::vector<ColliderProxy*> triggers;       ///< Standalone triggers that move with the body.
    Vec3 com{0.0f};                             ///< Centre of mass from the object's origin, in its rotated frame.
    int depth = 0;                              ///< Hierarchy depth of the object (parents write back first).
    int layer = 0;
    BodySettings applied;
    float lastMassWarned = 1.0f;
    bool inWorld = false;
    bool dirty = true;

    uint64_t seenVersion = ~0ull;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vec3 movePosition{0.0f};
    Quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool writeBackKinematic = false;
    Vec3 preStepVelocity{0.0f};
    btTransform lastWritten = btTransform::getIdentity();
    // The last write-back's basis, the rotation it gave and the object's transform version just after it: a body
    // that has not turned since, on an object nothing else has moved, keeps that rotation.
    btMatrix3x3 writtenBasis = btMatrix3x3::getIdentity();
    Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t writtenVersion = ~0ull;
};

struct JointProxy {
    CharacterJoint* joint = nullptr;
    PhysicsWorld* world = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    RigidbodyProxy* a = nullptr;
    RigidbodyProxy* b = nullptr;
    bool dirty = true;
    bool warned = false;
};

/// A contact change found after a step (or when a collider left), delivered by PhysicsSystem.
struct ContactEvent {
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Type type = Type::TriggerEnter;
    Ref<Collider> a, b;
    /// Collision enter only, as seen from `a` (normals point from b towards a).
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity{0.0f};  ///< b's velocity relative to a.
    Vec3 impulse{0.0f};           ///< Impulse on a.
};

}  // namespace engine
