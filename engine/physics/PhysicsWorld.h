#pragma once
// PhysicsWorld: the Bullet world of one scene and the records of the colliders, bodies and joints registered in it.
// Internal to engine/physics; PhysicsSystem drives it and the components reach it through their proxies.
//
// Structure changes (a component added, a shape, trigger flag or layer changed, a body becoming (non-)kinematic) are
// marked dirty and built at the next Flush, which runs before every step and every query; removals take effect at
// once. The sources: PhysicsWorld.cpp (construction, registration, per-step sync, step and contacts, filtering),
// PhysicsWorldBuild.cpp (flush: shapes, colliders, bodies, joints), PhysicsWorldQueries.cpp (queries).

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicsSystem;
class Scene;
class SceneObject;
class Component;

class PhysicsWorld {
public:
    PhysicsWorld(PhysicsSystem& system, Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& GetScene() const { return scene_; }
    PhysicsSystem& System() const { return system_; }
    btDiscreteDynamicsWorld& Bullet() { return *world_; }

    // --- Registration ---
    void AddCollider(Collider& collider);
    /// Takes the collider out now; its current contacts end and their exits are appended to `exits`.
    void RemoveCollider(Collider& collider, std::vector<ContactEvent>& exits);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);
    /// Drops every record and clears the components' links (world teardown).
    void DetachAll();
    /// Components whose object is no longer in this world's scene.
    void CollectStrays(std::vector<Component*>& out) const;

    // --- Structure and sync ---
    void Flush();
    /// Takes in moved transforms and changed fields (before a step, or for Physics::SyncTransforms).
    void SyncIn();
    /// Advances by `dt` seconds and appends the contact changes of the step.
    void Step(float dt, std::vector<ContactEvent>& events);
    void ApplyBodySettings(RigidbodyProxy& body, bool force = false);
    /// Places the body where its object stands now, with no velocity from the jump.
    void TeleportBody(RigidbodyProxy& body);
    void SetGravity(Vec3 gravity);
    /// Re-adds every object so that changed filtering (layer matrix) applies.
    void RefilterAll();

    // --- Queries (hits get their collider; distances in metres) ---
    struct QueryFilter {
        int layerMask = ~0;
        bool hitTriggers = true;
    };
    bool RaycastClosest(Vec3 from, Vec3 direction, float length, QueryFilter filter, RaycastHit& hit);
    void RaycastAll(Vec3 from, Vec3 direction, float length, QueryFilter filter, std::vector<RaycastHit>& out);
    /// Sweeps a sphere; initial overlaps are reported at distance 0. `closestOnly` keeps the nearest hit only.
    void SphereCast(Vec3 from, float radius, Vec3 direction, float length, QueryFilter filter, bool closestOnly,
                    std::vector<RaycastHit>& out);
    struct Overlap {
        Collider* collider;
        float distance;  ///< From the centre to the collider's surface, 0 when inside.
    };
    void OverlapSphere(Vec3 center, float radius, QueryFilter filter, std::vector<Overlap>& out);

    // --- Inspection ---
    size_t ObjectCount() const { return static_cast<size_t>(world_->getNumCollisionObjects()); }
    size_t PairCount() const { return pairs_.size(); }
    bool Empty() const { return colliders_.empty() && bodies_.empty() && joints_.empty(); }

    /// The object pose of a body from its Bullet pose (removes the centre-of-mass offset).
    static void ObjectPoseOf(const RigidbodyProxy& body, Vec3& position, Quat& rotation);

private:
    struct Filter;
    struct LogDrawer;
    struct Pair {
        uint64_t a = 0, b = 0;  // collider serials, a < b
        bool trigger = false;
        Ref<Collider> ra, rb;
    };
    struct PairNow {
        uint64_t a = 0, b = 0;
        bool trigger = false;
        ColliderProxy* pa = nullptr;
        ColliderProxy* pb = nullptr;
        const btPersistentManifold* manifold = nullptr;
        bool aIsBody0 = true;
    };

    // Flush
    void MarkDirty(ColliderProxy& p);
    void RebuildCollider(ColliderProxy& p);
    void DetachCollider(ColliderProxy& p);
    void BuildShape(ColliderProxy& p, bool needConvex);
    void BuildStandalone(ColliderProxy& p);
    void RebuildBody(RigidbodyProxy& b);
    void TakeBodyOut(RigidbodyProxy& b);
    void PutBodyIn(RigidbodyProxy& b);
    void BuildJoint(JointProxy& j);
    void DropJointsOf(const RigidbodyProxy& b);
    RigidbodyProxy* FindBody(const Collider& collider) const;
    btVector3 InertiaFor(const RigidbodyProxy& b, float mass) const;
    void SortBodies();

    // Sync
    /// `boundsLater`: the broadphase bounds of awake stand-alone objects are left to the next refresh of all
    /// awake bounds (the next step, or RefreshBounds before a query).
    void UpdateColliderPose(ColliderProxy& p, bool boundsLater = false);
    static void SkipGyroscopicTermWhenStill(btRigidBody& body);
    /// Brings the broadphase bounds to the poses of the last step (queries only: stepping sweeps its own).
    void RefreshBounds();
    btTransform StandaloneTransform(const ColliderProxy& p) const;
    btTransform BodyTransformFromObject(const RigidbodyProxy& b) const;
    void WriteBack();
    void RefreshAfterStep();
    void CollectContacts(std::vector<ContactEvent>& events);
    void FillCollision(const PairNow* first, const PairNow* last, ContactEvent& event) const;

    // Queries and filtering
    friend struct QueryAccess;
    /// The broadphase's ray walk from `from` over both of its trees (direction and length as `callback` holds them),
    /// calling `callback` for each leaf whose box the ray crosses.
    void WalkRay(const btVector3& from, btBroadphaseRayCallback& callback);
    ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex) const;
    bool MayPass(const btCollisionObject* object, QueryFilter filter) const;
    ColliderProxy* Passing(const btCollisionObject* object, int childIndex, QueryFilter filter) const;
    bool ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;

    PhysicsSystem& system_;
    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<LogDrawer> drawer_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // registration order
    std::vector<std::unique_ptr<RigidbodyProxy>> bodies_;    // registration order
    std::vector<RigidbodyProxy*> bodiesByDepth_;
    std::vector<std::unique_ptr<JointProxy>> joints_;
    std::vector<Pair> pairs_;  // touching after the last step, sorted by (a, b, trigger)
    std::vector<PairNow> scratch_;
    std::vector<const btDbvtNode*> rayStack_;  // WalkRay's, kept so a ray query allocates nothing
    bool structureDirty_ = false;
    bool bodiesUnsorted_ = false;
    bool boundsStale_ = false;  // a step moved bodies since the broadphase bounds were last refreshed
};

}  // namespace engine
