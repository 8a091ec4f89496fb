#include "engine/physics/PhysicsWorld.h"

// Sections: helpers; construction; registration; flush (shapes, colliders, bodies, joints); per-step sync; step and
// contacts; filtering; queries.

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using bullet::ToVec;

// ---- Helpers ----

namespace {

constexpr int kGroup = 1;
constexpr int kMask = -1;
/// Margin of convex hulls and the largest box margin (Bullet's default 0.04 is much for small props).
constexpr float kHullMargin = 0.01f;
constexpr float kBoxMargin = 0.04f;

int DepthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

float VolumeOf(const ScaledShape& s, const btCollisionShape* shape) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Kind::Sphere: return 4.18879f * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule:
            return 4.18879f * s.radius * s.radius * s.radius + math::Pi * s.radius * s.radius * 2.0f * s.halfSegment;
        case ColliderShape::Kind::Mesh: {
            if (!shape) return 0.0f;
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            return std::max(1e-9f, d.x() * d.y() * d.z());
        }
    }
    return 0.0f;
}

const WorldObjectTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<const WorldObjectTag*>(o->getUserPointer()) : nullptr;
}

}  // namespace

// ---- Construction ----

struct PhysicsWorld::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world.ShouldCollide(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                                   *static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld& world;
};

/// Bullet reports its warnings through the debug drawer; they go to the game's log.
struct PhysicsWorld::LogDrawer : btIDebugDraw {
    void drawLine(const btVector3&, const btVector3&, const btVector3&) override {}
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* text) override {
        std::string_view line(text ? text : "");
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
        Log::Warning("Physics (Bullet): {}", line);
    }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    int getDebugMode() const override { return DBG_NoDebug; }
};

PhysicsWorld::PhysicsWorld(PhysicsSystem& system, Scene& scene)
    : system_(system),
      scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<Filter>(*this)),
      drawer_(std::make_unique<LogDrawer>()) {
    // Static and kinematic objects meet each other (triggers); Bullet would print a note about it to stdout once.
    dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() |
                                    btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setDebugDrawer(drawer_.get());
    // Static objects get their bounds refreshed when we move them; Bullet refreshes the active ones.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(ToBt(system.Gravity()));
}

PhysicsWorld::~PhysicsWorld() {
    DetachAll();
}

void PhysicsWorld::DetachAll() {
    for (auto& j : joints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
        if (j->joint) j->joint->proxy_ = nullptr;
    }
    joints_.clear();
    for (auto& p : colliders_) {
        if (p->object) world_->removeCollisionObject(p->object.get());
        if (p->collider) p->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
    }
    bodiesByDepth_.clear();
    bodies_.clear();
    colliders_.clear();
    pairs_.clear();
}

// ---- Registration ----

void PhysicsWorld::AddCollider(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->ref = Ref<Collider>(&collider);
    proxy->serial = collider.serial_;
    proxy->world = this;
    collider.proxy_ = proxy.get();
    colliders_.push_back(std::move(proxy));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider, std::vector<ContactEvent>& exits) {
    ColliderProxy* p = collider.proxy_;
    if (!p || p->world != this) return;
    // End its contacts now: the partner learns of it while the collider still exists.
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.a != p->serial && pair.b != p->serial) return false;
        ContactEvent e;
        e.type = pair.trigger ? ContactEvent::Type::TriggerExit : ContactEvent::Type::CollisionExit;
        e.a = pair.ra;
        e.b = pair.rb;
        exits.push_back(std::move(e));
        return true;
    });
    DetachCollider(*p);
    collider.proxy_ = nullptr;
    std::erase_if(colliders_, [p](const std::unique_ptr<ColliderProxy>& up) { return up.get() == p; });
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    auto proxy = std::make_unique<RigidbodyProxy>();
    proxy->rigidbody = &rigidbody;
    proxy->ref = Ref<Rigidbody>(&rigidbody);
    proxy->world = this;
    rigidbody.proxy_ = proxy.get();
    bodies_.push_back(std::move(proxy));
    bodiesUnsorted_ = true;
    structureDirty_ = true;
    // Colliders at and below the body may now move with it.
    for (Collider* c : rigidbody.Object().GetComponentsInChildren<Collider>(true))
        if (c->proxy_ && c->proxy_->world == this) MarkDirty(*c->proxy_);
    for (auto& j : joints_)
        if (!j->constraint) j->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    RigidbodyProxy* b = rigidbody.proxy_;
    if (!b || b->world != this) return;
    if (b->body) {
        rigidbody.velocity_ = ToVec(b->body->getLinearVelocity());
        rigidbody.angularVelocity_ = ToVec(b->body->getAngularVelocity());
    }
    DropJointsOf(*b);
    TakeBodyOut(*b);
    // Its colliders become static or join another body at the next flush.
    for (ColliderProxy* p : b->solids) {
        p->body = nullptr;
        p->childIndex = -1;
        MarkDirty(*p);
    }
    for (ColliderProxy* p : b->triggers) {
        p->body = nullptr;
        MarkDirty(*p);
    }
    rigidbody.proxy_ = nullptr;
    std::erase(bodiesByDepth_, b);
    std::erase_if(bodies_, [b](const std::unique_ptr<RigidbodyProxy>& up) { return up.get() == b; });
    structureDirty_ = true;
}

void PhysicsWorld::AddJoint(CharacterJoint& joint) {
    auto proxy = std::make_unique<JointProxy>();
    proxy->joint = &joint;
    proxy->world = this;
    joint.proxy_ = proxy.get();
    joints_.push_back(std::move(proxy));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveJoint(CharacterJoint& joint) {
    JointProxy* j = joint.proxy_;
    if (!j || j->world != this) return;
    if (j->constraint) world_->removeConstraint(j->constraint.get());
    joint.proxy_ = nullptr;
    std::erase_if(joints_, [j](const std::unique_ptr<JointProxy>& up) { return up.get() == j; });
}

void PhysicsWorld::CollectStrays(std::vector<Component*>& out) const {
    for (const auto& p : colliders_)
        if (p->collider->Object().GetScene() != &scene_) out.push_back(p->collider);
    for (const auto& b : bodies_)
        if (b->rigidbody->Object().GetScene() != &scene_) out.push_back(b->rigidbody);
    for (const auto& j : joints_)
        if (j->joint->Object().GetScene() != &scene_) out.push_back(j->joint);
}

// ---- Flush ----

void PhysicsWorld::MarkDirty(ColliderProxy& p) {
    p.dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::Flush() {
    if (!structureDirty_) return;
    int rebuilt = 0;
    for (auto& p : colliders_)
        if (p->dirty) {
            RebuildCollider(*p);
            ++rebuilt;
        }
    for (auto& b : bodies_)
        if (b->dirty || !b->inWorld) RebuildBody(*b);
    if (bodiesUnsorted_) SortBodies();
    for (auto& j : joints_)
        if (j->dirty) BuildJoint(*j);
    // A batch of new colliders (a scene or a template loading) leaves the broadphase trees unbalanced, which slows
    // every query down; rebuild them top-down (n log n, a fraction of a millisecond for hundreds of objects).
    if (rebuilt >= 16 && rebuilt * 8 >= static_cast<int>(colliders_.size())) broadphase_->optimize();
    structureDirty_ = false;
}

RigidbodyProxy* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.Object(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->proxy_ && rb->proxy_->world == this)
                return rb->proxy_;
    return nullptr;
}

void PhysicsWorld::DetachCollider(ColliderProxy& p) {
    if (p.object) {
        world_->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    if (RigidbodyProxy* b = p.body) {
        std::erase(b->triggers, &p);
        if (std::find(b->solids.begin(), b->solids.end(), &p) != b->solids.end()) {
            std::erase(b->solids, &p);
            // The compound still lists this shape: take the body out until the next flush rebuilds it.
            TakeBodyOut(*b);
            b->dirty = true;
            structureDirty_ = true;
        }
        p.body = nullptr;
    }
    p.childIndex = -1;
    p.btShape.reset();
    p.mesh.reset();
}

void PhysicsWorld::RebuildCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    DetachCollider(p);
    p.dirty = false;
    p.poseChanged = false;
    p.shape = c.Shape();
    p.scale = c.GetTransform().LossyScale();
    p.trigger = c.isTrigger;
    p.layer = c.Object().Layer();
    p.friction = c.friction;
    p.bounciness = c.bounciness;
    p.seenVersion = c.GetTransform().Version();
    if (std::string problems = p.shape.Problems(); problems != p.reportedProblems) {
        if (!problems.empty()) Log::Warning("{} on {}: {}", c.TypeName(), c.Object().Path(), problems);
        p.reportedProblems = std::move(problems);
    }

    RigidbodyProxy* body = FindBody(c);
    const bool dynamicBody = body && !body->rigidbody->isKinematic;
    BuildShape(p, dynamicBody && !p.trigger);
    p.body = body;
    if (body && !p.trigger) {
        body->solids.push_back(&p);
        body->dirty = true;
        return;
    }
    if (body) body->triggers.push_back(&p);
    BuildStandalone(p);
}

void PhysicsWorld::BuildShape(ColliderProxy& p, bool needConvex) {
    const ScaledShape s = p.shape.Scaled(p.scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            const float minHalf = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, minHalf * 0.5f));
            p.btShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: p.btShape = std::make_unique<btSphereShape>(s.radius); break;
        case ColliderShape::Kind::Capsule: {
            const float cylinder = 2.0f * s.halfSegment;
            if (s.axis == 0)
                p.btShape = std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            else if (s.axis == 2)
                p.btShape = std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            else
                p.btShape = std::make_unique<btCapsuleShape>(s.radius, cylinder);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const std::vector<Vec3>& verts = *p.shape.vertices;
            const std::vector<int>& idx = *p.shape.indices;
            if (verts.empty()) break;
            if (!p.shape.convex && needConvex && p.reportedProblems.find("convex hull") == std::string::npos) {
                Log::Warning("{} on {}: a non-convex mesh cannot move dynamically; using its convex hull",
                             p.collider->TypeName(), p.collider->Object().Path());
                p.reportedProblems += "; convex hull";
            }
            if (p.shape.convex || needConvex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vec3& v : verts) hull->addPoint(ToBt(v * s.scale), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);
                p.btShape = std::move(hull);
                break;
            }
            auto buffers = std::make_unique<MeshBuffers>();
            buffers->vertices.reserve(verts.size());
            for (const Vec3& v : verts) buffers->vertices.push_back(ToBt(v * s.scale));
            const int n = static_cast<int>(verts.size());
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
                buffers->indices.insert(buffers->indices.end(), {i0, i1, i2});
            }
            if (buffers->indices.empty()) break;
            buffers->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(buffers->indices.size() / 3), buffers->indices.data(),
                3 * static_cast<int>(sizeof(int)), n, reinterpret_cast<btScalar*>(buffers->vertices.data()),
                static_cast<int>(sizeof(btVector3)));
            p.btShape = std::make_unique<btBvhTriangleMeshShape>(buffers->array.get(), true);
            p.mesh = std::move(buffers);
            break;
        }
    }
    p.volume = VolumeOf(s, p.btShape.get());
}

btTransform PhysicsWorld::StandaloneTransform(const ColliderProxy& p) const {
    const Transform& t = p.collider->GetTransform();
    const Quat r = t.Rotation();
    return ToBt(t.Position() + r * p.shape.Scaled(p.scale).offset, r);
}

void PhysicsWorld::BuildStandalone(ColliderProxy& p) {
    if (!p.btShape) return;  // nothing to collide with (an empty mesh)
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.btShape.get());
    object->setUserPointer(static_cast<WorldObjectTag*>(&p));
    int flags = 0;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that moves with a body counts as kinematic (so it meets static colliders); others are static.
    flags |= p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    object->setFriction(std::max(0.0f, p.friction));
    object->setRestitution(math::Clamp01(p.bounciness));
    object->setWorldTransform(StandaloneTransform(p));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    world_->addCollisionObject(object.get(), kGroup, kMask);
    // Triggers stay awake so they notice sleeping bodies; static solids sleep.
    object->forceActivationState(p.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->updateSingleAabb(object.get());
    p.object = std::move(object);
}

btVector3 PhysicsWorld::InertiaFor(const RigidbodyProxy& b, float mass) const {
    btVector3 inertia(0, 0, 0);
    if (b.solids.size() == 1 && b.compound->getNumChildShapes() == 1) {
        const btTransform& child = b.compound->getChildTransform(0);
        if (child.getOrigin().length2() < 1e-10f && child.getBasis() == btMatrix3x3::getIdentity()) {
            b.compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
            return inertia;
        }
    }
    if (b.compound->getNumChildShapes() == 0) return btVector3(0.1f, 0.1f, 0.1f) * mass;
    b.compound->calculateLocalInertia(mass, inertia);
    return inertia;
}

btTransform PhysicsWorld::BodyTransformFromObject(const RigidbodyProxy& b) const {
    const Transform& t = b.rigidbody->GetTransform();
    const Quat r = t.Rotation();
    return ToBt(t.Position() + r * b.com, r);
}

void PhysicsWorld::ObjectPoseOf(const RigidbodyProxy& b, Vec3& position, Quat& rotation) {
    const btTransform& t = b.body->getWorldTransform();
    rotation = bullet::Rotation(t);
    position = bullet::Position(t) - rotation * b.com;
}

void PhysicsWorld::TakeBodyOut(RigidbodyProxy& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::PutBodyIn(RigidbodyProxy& b) {
    if (b.inWorld) return;
    world_->addRigidBody(b.body.get(), kGroup, kMask);
    b.inWorld = true;
    // Bullet resets gravity and activation when a body is added.
    b.body->setGravity(b.applied.useGravity ? ToBt(system_.Gravity()) : btVector3(0, 0, 0));
    if (b.applied.isKinematic) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->activate(true);
    }
    world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::RebuildBody(RigidbodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    const bool firstBuild = !b.body;
    TakeBodyOut(b);
    DropJointsOf(b);
    b.dirty = false;

    std::sort(b.solids.begin(), b.solids.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; });
    const Transform& bodyTransform = rb.GetTransform();
    const Vec3 bodyPos = bodyTransform.Position();
    const Quat bodyRot = bodyTransform.Rotation();
    const Quat invBodyRot = math::Inverse(bodyRot);

    // Each solid's centre and rotation in the body object's frame.
    struct Child {
        ColliderProxy* p;
        Vec3 center;
        Quat rotation;
    };
    std::vector<Child> children;
    float totalVolume = 0.0f;
    Vec3 weighted(0.0f);
    for (ColliderProxy* p : b.solids) {
        p->childIndex = -1;
        if (!p->btShape) continue;
        const Transform& ct = p->collider->GetTransform();
        const Quat relRot = &ct == &bodyTransform ? math::Identity() : math::Normalize(invBodyRot * ct.Rotation());
        const Vec3 relPos = &ct == &bodyTransform ? Vec3(0.0f) : invBodyRot * (ct.Position() - bodyPos);
        const Vec3 center = relPos + relRot * p->shape.Scaled(p->scale).offset;
        children.push_back({p, center, relRot});
        const float v = std::max(p->volume, 1e-9f);
        totalVolume += v;
        weighted += center * v;
    }
    b.com = totalVolume > 0.0f ? weighted / totalVolume : Vec3(0.0f);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
    for (const Child& c : children) {
        c.p->childIndex = compound->getNumChildShapes();
        compound->addChildShape(ToBt(c.center - b.com, c.rotation), c.p->btShape.get());
    }
    const btTransform start = ToBt(bodyPos + bodyRot * b.com, bodyRot);
    // One convex collider on the body's own object is the body's shape itself: Bullet sweeps only convex bodies
    // for continuous detection, and a direct shape is cheaper than a compound of one.
    b.direct = children.size() == 1 && &children.front().p->collider->Object() == &rb.Object() &&
               children.front().p->btShape->isConvex();
    btCollisionShape* shape = b.direct ? children.front().p->btShape.get() : compound.get();
    if (firstBuild) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(1, 1, 1));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<WorldObjectTag*>(&b));
    } else {
        b.body->setCollisionShape(shape);
    }
    b.compound = std::move(compound);
    b.body->setWorldTransform(start);
    b.body->setInterpolationWorldTransform(start);
    b.lastWritten = start;
    const ColliderProxy* material = children.empty() ? nullptr : children.front().p;
    b.body->setFriction(material ? std::max(0.0f, material->friction) : 0.6f);
    b.body->setRestitution(material ? math::Clamp01(material->bounciness) : 0.0f);
    b.layer = rb.Object().Layer();
    b.depth = DepthOf(rb.Object());
    bodiesUnsorted_ = true;
    ApplyBodySettings(b, true);
    if (firstBuild) {
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    PutBodyIn(b);
    b.seenVersion = bodyTransform.Version();
    for (auto& j : joints_)
        if (j->joint->GetComponent<Rigidbody>() == &rb || j->joint->connectedBody.Get() == &rb) j->dirty = true;
}

void PhysicsWorld::ApplyBodySettings(RigidbodyProxy& b, bool force) {
    const Rigidbody& rb = *b.rigidbody;
    BodySettings want{rb.mass,        rb.drag,        rb.angularDrag,        rb.useGravity,
                      rb.isKinematic, rb.constraints, rb.collisionDetection, rb.detectCollisions};
    if (!force && want == b.applied) return;
    if (!b.body) return;
    if (!std::isfinite(want.mass) || want.mass < 1e-4f) {
        if (want.mass != b.lastMassWarned)
            Log::Warning("Rigidbody on {}: mass {} is not usable; using 0.0001", rb.Object().Path(), want.mass);
        b.lastMassWarned = want.mass;
        want.mass = 1e-4f;
    }
    want.drag = std::isfinite(want.drag) ? std::max(0.0f, want.drag) : 0.0f;
    want.angularDrag = std::isfinite(want.angularDrag) ? std::max(0.0f, want.angularDrag) : 0.0f;
    const bool kinematicChanged = want.isKinematic != b.applied.isKinematic;
    const bool readd = b.inWorld && (force || kinematicChanged || want.detectCollisions != b.applied.detectCollisions);
    if (kinematicChanged && !force)
        for (ColliderProxy* p : b.solids)  // a non-convex mesh needs its hull while the body is dynamic
            if (p->shape.kind == ColliderShape::Kind::Mesh && !p->shape.convex) MarkDirty(*p);
    if (readd) TakeBodyOut(b);
    b.applied = want;
    btRigidBody& body = *b.body;

    // setMassProps(0) marks the body static; the flags are set after it.
    if (want.isKinematic)
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    else
        body.setMassProps(want.mass, InertiaFor(b, want.mass));
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (want.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    // Bullet damps by (1 - d)^dt; drag is a rate: v' = v * e^(-drag * dt).
    body.setDamping(1.0f - std::exp(-want.drag), 1.0f - std::exp(-want.angularDrag));
    auto factor = [&](RigidbodyConstraints flag) { return HasFlags(want.constraints, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor({factor(RigidbodyConstraints::FreezePositionX), factor(RigidbodyConstraints::FreezePositionY),
                          factor(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({factor(RigidbodyConstraints::FreezeRotationX), factor(RigidbodyConstraints::FreezeRotationY),
                           factor(RigidbodyConstraints::FreezeRotationZ)});
    if (want.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(system_.Gravity()));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    float ccdThreshold = 0.0f, ccdRadius = 0.0f;
    if (want.collisionDetection != CollisionDetectionMode::Discrete && b.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float minHalf = std::max(1e-3f, std::min({half.x(), half.y(), half.z()}));
        ccdThreshold = minHalf;
        ccdRadius = minHalf * 0.9f;
    }
    body.setCcdMotionThreshold(ccdThreshold);
    body.setCcdSweptSphereRadius(ccdRadius);
    if (readd) {
        PutBodyIn(b);
    } else if (!want.isKinematic) {
        body.activate(true);
    }
}

void PhysicsWorld::TeleportBody(RigidbodyProxy& b) {
    if (!b.body) return;
    const btTransform t = BodyTransformFromObject(b);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.lastWritten = t;
    if (!b.applied.isKinematic) b.body->activate(true);
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
    b.seenVersion = b.rigidbody->GetTransform().Version();
}

void PhysicsWorld::SortBodies() {
    bodiesByDepth_.clear();
    for (auto& b : bodies_) bodiesByDepth_.push_back(b.get());
    std::stable_sort(bodiesByDepth_.begin(), bodiesByDepth_.end(),
                     [](const RigidbodyProxy* x, const RigidbodyProxy* y) { return x->depth < y->depth; });
    bodiesUnsorted_ = false;
}

void PhysicsWorld::DropJointsOf(const RigidbodyProxy& b) {
    for (auto& j : joints_) {
        if (j->a != &b && j->b != &b) continue;
        if (j->constraint) world_->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
        j->dirty = true;
        structureDirty_ = true;
    }
}

void PhysicsWorld::BuildJoint(JointProxy& j) {
    j.dirty = false;
    if (j.constraint) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.a = j.b = nullptr;
    CharacterJoint& joint = *j.joint;
    auto* own = joint.GetComponent<Rigidbody>();
    RigidbodyProxy* a = own ? own->proxy_ : nullptr;
    if (!a || a->world != this || !a->inWorld) {
        if (!j.warned && !own)
            Log::Warning("CharacterJoint on {}: no Rigidbody on its object; the joint does nothing",
                         joint.Object().Path());
        j.warned = !own;
        return;  // remade when the body enters (AddBody marks joints dirty)
    }
    Rigidbody* other = joint.connectedBody.Get();
    RigidbodyProxy* b = other ? other->proxy_ : nullptr;
    if (other && (!b || b->world != this || !b->inWorld)) return;  // waits for the connected body
    if (other == own) {
        if (!j.warned)
            Log::Warning("CharacterJoint on {}: connectedBody is its own body; the joint does nothing",
                         joint.Object().Path());
        j.warned = true;
        return;
    }

    // The joint frame in world space: pivot at the anchor, X = twist axis, Y = swing axis.
    const Transform& t = joint.GetTransform();
    const Vec3 pivot = t.TransformPoint(joint.anchor);
    Vec3 x = math::Normalized(t.Rotation() * joint.axis);
    if (math::SqrMagnitude(x) < 0.5f) x = t.Rotation() * math::Right();
    Vec3 y = t.Rotation() * joint.swingAxis;
    y = math::Normalized(y - x * math::Dot(x, y));
    if (math::SqrMagnitude(y) < 0.5f) {
        y = math::Normalized(math::Cross(std::fabs(x.y) < 0.9f ? math::Up() : math::Right(), x));
        y = math::Normalized(math::Cross(x, y));
    }
    const Vec3 z = math::Cross(x, y);
    btTransform frame;
    frame.setOrigin(ToBt(pivot));
    frame.setBasis(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z));

    const btTransform frameA = a->body->getWorldTransform().inverse() * frame;
    if (b) {
        const btTransform frameB = b->body->getWorldTransform().inverse() * frame;
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        // The world as the second body: its frame is the joint frame in world space.
        j.constraint =
            std::make_unique<btConeTwistConstraint>(*a->body, btTypedConstraint::getFixedBody(), frameA, frame);
    }
    auto rad = [](float deg) { return std::clamp(std::fabs(deg), 0.0f, 180.0f) * math::Deg2Rad; };
    const float twist = std::max(rad(joint.lowTwistLimit), rad(joint.highTwistLimit));
    // Bullet's first swing span turns about the frame's Z axis, the second about Y.
    j.constraint->setLimit(rad(joint.swing2Limit), rad(joint.swing1Limit), twist);
    world_->addConstraint(j.constraint.get(), !joint.enableCollision);
    j.a = a;
    j.b = b;
}

// ---- Per-step sync ----

void PhysicsWorld::SyncIn() {
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        if (p.dirty) continue;
        const Collider& c = *p.collider;
        const Transform& t = c.GetTransform();
        const uint64_t version = t.Version();
        if (version != p.seenVersion) {
            p.seenVersion = version;
            p.poseChanged = true;
            if (t.LossyScale() != p.scale) MarkDirty(p);
        }
        if (c.isTrigger != p.trigger || c.Object().Layer() != p.layer || c.friction != p.friction ||
            c.bounciness != p.bounciness || !c.Shape().SameAs(p.shape))
            MarkDirty(p);
    }
    for (auto& b : bodies_) {
        if (b->inWorld && b->rigidbody->Object().Layer() != b->layer) {
            b->layer = b->rigidbody->Object().Layer();
            TakeBodyOut(*b);
            PutBodyIn(*b);
        }
    }
    Flush();

    for (RigidbodyProxy* b : bodiesByDepth_) {
        if (!b->body) continue;
        ApplyBodySettings(*b);
        btRigidBody& body = *b->body;
        const uint64_t version = b->rigidbody->GetTransform().Version();
        if (version != b->seenVersion) {
            b->seenVersion = version;
            const btTransform t = BodyTransformFromObject(*b);
            if (!bullet::NearlyEqual(t, body.getWorldTransform())) {
                // A teleport: no velocity from the jump (kinematic bodies sweep with MovePosition instead).
                body.setWorldTransform(t);
                body.setInterpolationWorldTransform(t);
                if (!b->applied.isKinematic) body.activate(true);
                b->lastWritten = t;
                if (b->inWorld) world_->updateSingleAabb(&body);
            }
        }
        if (b->hasMovePosition || b->hasMoveRotation) {
            Vec3 pos;
            Quat rot;
            ObjectPoseOf(*b, pos, rot);
            if (b->hasMovePosition) pos = b->movePosition;
            if (b->hasMoveRotation) rot = math::Normalize(b->moveRotation);
            b->hasMovePosition = b->hasMoveRotation = false;
            const btTransform t = ToBt(pos + rot * b->com, rot);
            body.setWorldTransform(t);
            if (!b->applied.isKinematic) {
                body.setInterpolationWorldTransform(t);
                body.activate(true);
            }
            b->writeBackKinematic = b->applied.isKinematic;
            if (b->inWorld) world_->updateSingleAabb(&body);
        }
        b->preStepVelocity = b->applied.isKinematic ? Vec3(0.0f) : ToVec(body.getLinearVelocity());
    }

    for (auto& up : colliders_) {
        if (!up->poseChanged) continue;
        up->poseChanged = false;
        UpdateColliderPose(*up);
    }
}

void PhysicsWorld::UpdateColliderPose(ColliderProxy& p) {
    if (p.object) {
        const btTransform t = StandaloneTransform(p);
        if (bullet::NearlyEqual(t, p.object->getWorldTransform())) return;
        p.object->setWorldTransform(t);
        p.object->setInterpolationWorldTransform(t);
        world_->updateSingleAabb(p.object.get());
        return;
    }
    RigidbodyProxy* b = p.body;
    if (!b || p.childIndex < 0 || !b->compound || b->direct || &p.collider->Object() == &b->rigidbody->Object()) return;
    // A solid on a child object of the body: follow the child's local moves.
    const Transform& bt = b->rigidbody->GetTransform();
    const Transform& ct = p.collider->GetTransform();
    const Quat invBodyRot = math::Inverse(bt.Rotation());
    const Quat relRot = math::Normalize(invBodyRot * ct.Rotation());
    const Vec3 center = invBodyRot * (ct.Position() - bt.Position()) + relRot * p.shape.Scaled(p.scale).offset;
    const btTransform child = ToBt(center - b->com, relRot);
    if (bullet::NearlyEqual(child, b->compound->getChildTransform(p.childIndex), 1e-5f)) return;
    b->compound->updateChildTransform(p.childIndex, child, true);
    if (b->inWorld) world_->updateSingleAabb(b->body.get());
}

void PhysicsWorld::WriteBack() {
    for (RigidbodyProxy* b : bodiesByDepth_) {
        if (!b->body || !b->inWorld) continue;
        if (b->applied.isKinematic && !b->writeBackKinematic) continue;
        b->writeBackKinematic = false;
        btRigidBody& body = *b->body;
        const btTransform& t = body.getWorldTransform();
        if (!bullet::IsFinite(t) || !bullet::IsFinite(body.getLinearVelocity())) {
            Log::Error("Rigidbody on {}: the simulation produced a non-finite pose; the body was put back at rest",
                       b->rigidbody->Object().Path());
            body.setWorldTransform(b->lastWritten);
            body.setInterpolationWorldTransform(b->lastWritten);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        if (bullet::NearlyEqual(t, b->lastWritten, 0.0f)) continue;
        b->lastWritten = t;
        Vec3 pos;
        Quat rot;
        ObjectPoseOf(*b, pos, rot);
        Transform& tr = b->rigidbody->GetTransform();
        tr.SetPosition(pos);
        tr.SetRotation(rot);
    }
}

void PhysicsWorld::RefreshAfterStep() {
    for (RigidbodyProxy* b : bodiesByDepth_) b->seenVersion = b->rigidbody->GetTransform().Version();
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        if (p.dirty) continue;
        const uint64_t version = p.collider->GetTransform().Version();
        if (version == p.seenVersion) continue;
        p.seenVersion = version;
        UpdateColliderPose(p);
    }
}

// ---- Step and contacts ----

void PhysicsWorld::Step(float dt, std::vector<ContactEvent>& events) {
    if (dt <= 0.0f) return;
    world_->stepSimulation(dt, 1, dt);
    WriteBack();
    RefreshAfterStep();
    // Bounds as of the new poses, so queries until the next step see where bodies are now.
    world_->updateAabbs();
    CollectContacts(events);
}

ColliderProxy* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const WorldObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->kind == WorldObjectTag::Kind::Collider)
        return const_cast<ColliderProxy*>(static_cast<const ColliderProxy*>(tag));
    const auto* b = static_cast<const RigidbodyProxy*>(tag);
    // The child index names the compound child; a non-convex mesh child reports a triangle index instead, so a
    // single-child body always answers with its one collider.
    if (b->compound && b->compound->getNumChildShapes() == 1) {
        for (ColliderProxy* p : b->solids)
            if (p->childIndex == 0) return p;
    }
    for (ColliderProxy* p : b->solids)
        if (p->childIndex == childIndex) return p;
    return nullptr;
}

void PhysicsWorld::CollectContacts(std::vector<ContactEvent>& events) {
    scratch_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger =
            ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderProxy* c0 = ColliderOf(o0, first.m_index0);
        ColliderProxy* c1 = ColliderOf(o1, first.m_index1);
        if (trigger) {
            // Trigger manifolds are not used by the solver; Bullet keeps stale points in them, so they are emptied
            // after every read and only this step's narrowphase decides.
            bool overlapping = false;
            for (int k = 0; k < n && !overlapping; ++k) overlapping = m->getContactPoint(k).getDistance() < 0.0f;
            m->clearManifold();
            if (!overlapping) continue;
        }
        if (!c0 || !c1 || c0 == c1) continue;
        if (!system_.LayersCollide(c0->layer, c1->layer)) continue;
        PairNow pn;
        pn.trigger = trigger;
        pn.aIsBody0 = c0->serial < c1->serial;
        pn.pa = pn.aIsBody0 ? c0 : c1;
        pn.pb = pn.aIsBody0 ? c1 : c0;
        pn.a = pn.pa->serial;
        pn.b = pn.pb->serial;
        pn.manifold = m;
        scratch_.push_back(pn);
    }
    auto less = [](const auto& x, const auto& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.trigger < y.trigger;
    };
    std::stable_sort(scratch_.begin(), scratch_.end(), less);

    std::vector<Pair> now;
    now.reserve(scratch_.size());
    size_t prev = 0;
    auto emitExit = [&](const Pair& old) {
        ContactEvent e;
        e.type = old.trigger ? ContactEvent::Type::TriggerExit : ContactEvent::Type::CollisionExit;
        e.a = old.ra;
        e.b = old.rb;
        events.push_back(std::move(e));
    };
    for (size_t i = 0; i < scratch_.size();) {
        size_t end = i + 1;
        while (end < scratch_.size() && !less(scratch_[i], scratch_[end])) ++end;  // manifolds of one pair
        const PairNow& pn = scratch_[i];
        while (prev < pairs_.size() && less(pairs_[prev], pn)) emitExit(pairs_[prev++]);
        const bool existed = prev < pairs_.size() && !less(pn, pairs_[prev]);
        if (existed) ++prev;
        Pair pair{pn.a, pn.b, pn.trigger, pn.pa->ref, pn.pb->ref};
        if (pn.trigger) {
            ContactEvent e;
            e.type = existed ? ContactEvent::Type::TriggerStay : ContactEvent::Type::TriggerEnter;
            e.a = pair.ra;
            e.b = pair.rb;
            events.push_back(std::move(e));
        } else if (!existed) {
            ContactEvent e;
            e.type = ContactEvent::Type::CollisionEnter;
            e.a = pair.ra;
            e.b = pair.rb;
            FillCollision(&scratch_[i], scratch_.data() + end, e);
            events.push_back(std::move(e));
        }
        now.push_back(std::move(pair));
        i = end;
    }
    while (prev < pairs_.size()) emitExit(pairs_[prev++]);
    pairs_ = std::move(now);
}

void PhysicsWorld::FillCollision(const PairNow* first, const PairNow* last, ContactEvent& e) const {
    auto velocityOf = [](const ColliderProxy* p) { return p->body ? p->body->preStepVelocity : Vec3(0.0f); };
    e.relativeVelocity = velocityOf(first->pb) - velocityOf(first->pa);
    for (const PairNow* pn = first; pn != last; ++pn) {
        const float sign = pn->aIsBody0 ? 1.0f : -1.0f;  // Bullet's normal points from body1 to body0
        for (int k = 0; k < pn->manifold->getNumContacts(); ++k) {
            const btManifoldPoint& cp = pn->manifold->getContactPoint(k);
            ContactPoint c;
            c.point = ToVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            c.normal = ToVec(cp.m_normalWorldOnB) * sign;
            c.separation = cp.getDistance();
            e.impulse += c.normal * cp.getAppliedImpulse();
            e.contacts.push_back(c);
        }
    }
}

// ---- Filtering ----

bool PhysicsWorld::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    const WorldObjectTag* ta = TagOf(&a);
    const WorldObjectTag* tb = TagOf(&b);
    if (!ta || !tb) return true;
    struct Info {
        const RigidbodyProxy* body = nullptr;
        bool trigger = false;
        bool dynamic = false;
        int layer = 0;
    };
    auto info = [](const WorldObjectTag* t) {
        Info i;
        if (t->kind == WorldObjectTag::Kind::Collider) {
            const auto* p = static_cast<const ColliderProxy*>(t);
            i.body = p->body;
            i.trigger = p->trigger;
            i.layer = p->layer;
        } else {
            const auto* body = static_cast<const RigidbodyProxy*>(t);
            i.body = body;
            i.dynamic = !body->applied.isKinematic;
            i.layer = body->layer;
        }
        return i;
    };
    const Info ia = info(ta), ib = info(tb);
    if (!ia.body && !ib.body) return false;           // static meets static: never
    if (ia.body && ia.body == ib.body) return false;  // a body's own colliders
    if ((ia.body && !ia.body->applied.detectCollisions) || (ib.body && !ib.body->applied.detectCollisions))
        return false;
    if (!ia.trigger && !ib.trigger && !ia.dynamic && !ib.dynamic) return false;  // kinematic vs static solids
    return system_.LayersCollide(ia.layer, ib.layer);
}

void PhysicsWorld::RefilterAll() {
    for (auto& p : colliders_) {
        if (!p->object) continue;
        const int state = p->object->getActivationState();
        world_->removeCollisionObject(p->object.get());
        world_->addCollisionObject(p->object.get(), kGroup, kMask);
        p->object->forceActivationState(state);
    }
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        TakeBodyOut(*b);
        PutBodyIn(*b);
    }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    world_->setGravity(ToBt(gravity));
    for (auto& b : bodies_) {
        if (!b->body || !b->applied.useGravity) continue;
        b->body->setGravity(ToBt(gravity));
        if (!b->applied.isKinematic) b->body->activate(true);
    }
}

// ---- Queries ----

bool PhysicsWorld::MayPass(const btCollisionObject* object, QueryFilter f) const {
    const WorldObjectTag* tag = TagOf(object);
    if (!tag) return false;
    if (tag->kind == WorldObjectTag::Kind::Body) return true;  // decided per child
    const Collider& c = *static_cast<const ColliderProxy*>(tag)->collider;
    if (!f.hitTriggers && c.isTrigger) return false;
    return (f.layerMask >> (c.Object().Layer() & 31)) & 1;
}

ColliderProxy* PhysicsWorld::Passing(const btCollisionObject* object, int childIndex, QueryFilter f) const {
    ColliderProxy* p = ColliderOf(object, childIndex);
    if (!p) return nullptr;
    const Collider& c = *p->collider;
    if (!f.hitTriggers && c.isTrigger) return nullptr;
    if (!((f.layerMask >> (c.Object().Layer() & 31)) & 1)) return nullptr;
    return p;
}

/// Gives the query callbacks (which live in an anonymous namespace) access to the world's filters.
struct QueryAccess {
    static bool MayPass(const PhysicsWorld& w, const btBroadphaseProxy* proxy, PhysicsWorld::QueryFilter f) {
        return w.MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), f);
    }
    static ColliderProxy* Passing(const PhysicsWorld& w, const btCollisionObject* o, int child,
                                  PhysicsWorld::QueryFilter f) {
        return w.Passing(o, child, f);
    }
};

namespace {

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

struct SweepHits : btCollisionWorld::ConvexResultCallback {
    SweepHits(const PhysicsWorld& w, PhysicsWorld::QueryFilter f, bool all) : world(w), filter(f), keepAll(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccess::MayPass(world, proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = QueryAccess::Passing(world, r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo), filter);
        if (!p) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!keepAll) {
            hits.clear();
            m_closestHitFraction = r.m_hitFraction;
        }
        hits.push_back({p, r.m_hitFraction, normal, r.m_hitPointLocal});
        return keepAll ? m_closestHitFraction : r.m_hitFraction;
    }
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        btVector3 normal;
        btVector3 point;
    };
    const PhysicsWorld& world;
    PhysicsWorld::QueryFilter filter;
    bool keepAll;
    std::vector<Hit> hits;
};

struct OverlapHits : btCollisionWorld::ContactResultCallback {
    OverlapHits(const PhysicsWorld& w, PhysicsWorld::QueryFilter f, const btCollisionObject* q)
        : world(w), filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccess::MayPass(world, proxy, filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        if (cp.getDistance() > 1e-5f) return 0;
        ColliderProxy* p = QueryAccess::Passing(world, other, index, filter);
        if (!p) return 0;
        auto [it, inserted] = depth.try_emplace(p, cp.getDistance());
        if (!inserted) it->second = std::min(it->second, cp.getDistance());
        return 0;
    }
    const PhysicsWorld& world;
    PhysicsWorld::QueryFilter filter;
    const btCollisionObject* query;
    std::unordered_map<ColliderProxy*, float> depth;  // deepest (most negative) separation per collider
};

}  // namespace

namespace {

/// Ray fraction t in [0, 1] at which from + t * d enters the sphere; false when it misses or starts inside.
bool RaySphere(const btVector3& from, const btVector3& d, const btVector3& center, float radius, float& t,
               btVector3& normal) {
    const btVector3 m = from - center;
    const float c = m.length2() - radius * radius;
    if (c <= 0.0f) return false;
    const float b = m.dot(d);
    const float a = d.length2();
    if (b > 0.0f || a <= 0.0f) return false;  // moving away
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f) return false;
    normal = (m + d * t) / radius;
    return true;
}

bool RayBox(const btVector3& from, const btVector3& d, const btTransform& xf, const btVector3& half, float& t,
            btVector3& normal) {
    const btMatrix3x3& basis = xf.getBasis();
    const btVector3 lf = (from - xf.getOrigin()) * basis;  // transposed basis: into the box's frame
    const btVector3 ld = d * basis;
    if (std::fabs(lf.x()) <= half.x() && std::fabs(lf.y()) <= half.y() && std::fabs(lf.z()) <= half.z())
        return false;  // starts inside
    float enter = 0.0f, exit = 1.0f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lf[i]) > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / ld[i];
        float t1 = (-half[i] - lf[i]) * inv, t2 = (half[i] - lf[i]) * inv;
        float s = -1.0f;  // entering through the -half face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 >= enter) {  // the latest entry is the face the ray comes through
            enter = t1;
            axis = i;
            sign = s;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0.0f || enter > 1.0f) return false;
    btVector3 local(0, 0, 0);
    local[axis] = sign;
    normal = basis * local;
    t = enter;
    return true;
}

bool RayCapsule(const btVector3& from, const btVector3& d, const btTransform& xf, int up, float radius,
                float halfHeight, float& t, btVector3& normal) {
    const btMatrix3x3& basis = xf.getBasis();
    const btVector3 lf = (from - xf.getOrigin()) * basis;
    const btVector3 ld = d * basis;
    const int i = (up + 1) % 3, j = (up + 2) % 3;
    // Starting inside: the distance to the segment is within the radius.
    const float along = std::clamp(lf[up], -halfHeight, halfHeight);
    btVector3 onAxis(0, 0, 0);
    onAxis[up] = along;
    if ((lf - onAxis).length2() <= radius * radius) return false;
    bool hit = false;
    t = 2.0f;
    btVector3 localNormal;
    const float a = ld[i] * ld[i] + ld[j] * ld[j];
    if (a > 1e-12f) {
        const float b = lf[i] * ld[i] + lf[j] * ld[j];
        const float c = lf[i] * lf[i] + lf[j] * lf[j] - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float k = lf[up] + tc * ld[up];
            if (tc >= 0.0f && tc <= 1.0f && std::fabs(k) <= halfHeight) {
                t = tc;
                localNormal = lf + ld * tc;
                localNormal[up] = 0.0f;
                localNormal /= radius;
                hit = true;
            }
        }
    }
    for (float end : {-halfHeight, halfHeight}) {
        btVector3 cap(0, 0, 0);
        cap[up] = end;
        float ts;
        btVector3 n;
        if (RaySphere(lf, ld, cap, radius, ts, n) && ts < t) {
            t = ts;
            localNormal = n;
            hit = true;
        }
    }
    if (hit) normal = basis * localNormal;
    return hit;
}

/// Walks the broadphase along a ray and tests each candidate shape: spheres, boxes and capsules analytically,
/// other shapes (meshes, hulls) through Bullet. A ray that starts inside a primitive does not hit it.
struct RayWalker : btBroadphaseRayCallback {
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        btVector3 normal;
    };

    RayWalker(const PhysicsWorld& w, PhysicsWorld::QueryFilter f, const btVector3& a, const btVector3& b, bool all)
        : world(w), filter(f), from(a), to(b), delta(b - a), keepAll(all) {
        btVector3 dir = delta;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(delta);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!QueryAccess::MayPass(world, proxy, filter)) return true;
        const auto* tag = static_cast<const WorldObjectTag*>(object->getUserPointer());
        if (tag->kind == WorldObjectTag::Kind::Collider) {
            Test(object, object->getCollisionShape(), object->getWorldTransform(), -1);
            return true;
        }
        const auto* body = static_cast<const RigidbodyProxy*>(tag);
        if (body->direct || !body->compound) {
            Test(object, object->getCollisionShape(), object->getWorldTransform(), 0);
            return true;
        }
        const btTransform& xf = object->getWorldTransform();
        for (int i = 0; i < body->compound->getNumChildShapes(); ++i)
            Test(object, body->compound->getChildShape(i), xf * body->compound->getChildTransform(i), i);
        return true;
    }

    void Test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& xf, int child) {
        float t = 0.0f;
        btVector3 normal;
        bool hit = false;
        switch (shape->getShapeType()) {
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(from, delta, xf.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), t,
                                normal);
                break;
            case BOX_SHAPE_PROXYTYPE:
                hit = RayBox(from, delta, xf, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t,
                             normal);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* capsule = static_cast<const btCapsuleShape*>(shape);
                hit = RayCapsule(from, delta, xf, capsule->getUpAxis(), capsule->getRadius(), capsule->getHalfHeight(),
                                 t, normal);
                break;
            }
            default: {
                Fallback cb;
                cb.m_closestHitFraction = keepAll ? 1.0f : best;
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to),
                                                const_cast<btCollisionObject*>(object), shape, xf, cb);
                if (!cb.found) return;
                hit = true;
                t = cb.m_closestHitFraction;
                normal = cb.normal;
                break;
            }
        }
        if (!hit || (!keepAll && t >= best)) return;
        ColliderProxy* p = QueryAccess::Passing(world, object, child, filter);
        if (!p) return;
        if (!keepAll) {
            hits.clear();
            best = t;
        }
        hits.push_back({p, t, normal});
    }

    /// Closest hit on one mesh or hull.
    struct Fallback : btCollisionWorld::RayResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            m_closestHitFraction = r.m_hitFraction;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            found = true;
            return r.m_hitFraction;
        }
        btVector3 normal{0, 0, 0};
        bool found = false;
    };

    const PhysicsWorld& world;
    PhysicsWorld::QueryFilter filter;
    btVector3 from, to, delta;
    bool keepAll;
    float best = 2.0f;
    std::vector<Hit> hits;
};

}  // namespace

bool PhysicsWorld::RaycastClosest(Vec3 from, Vec3 direction, float length, QueryFilter filter, RaycastHit& hit) {
    if (colliders_.empty()) return false;
    const btVector3 a = ToBt(from), b = ToBt(from + direction * length);
    RayWalker walker(*this, filter, a, b, false);
    broadphase_->rayTest(a, b, walker);
    if (walker.hits.empty()) return false;
    const RayWalker::Hit& h = walker.hits.back();
    hit.collider = h.proxy->collider;
    hit.distance = h.fraction * length;
    hit.point = from + direction * hit.distance;
    hit.normal = math::Normalized(ToVec(h.normal));
    return true;
}

void PhysicsWorld::RaycastAll(Vec3 from, Vec3 direction, float length, QueryFilter filter,
                              std::vector<RaycastHit>& out) {
    if (colliders_.empty()) return;
    const btVector3 a = ToBt(from), b = ToBt(from + direction * length);
    RayWalker walker(*this, filter, a, b, true);
    broadphase_->rayTest(a, b, walker);
    // One hit per collider: the nearest (a mesh may be crossed several times).
    auto& hits = walker.hits;
    std::sort(hits.begin(), hits.end(), [](const RayWalker::Hit& x, const RayWalker::Hit& y) {
        return x.proxy != y.proxy ? x.proxy->serial < y.proxy->serial : x.fraction < y.fraction;
    });
    for (size_t i = 0; i < hits.size(); ++i) {
        if (i > 0 && hits[i].proxy == hits[i - 1].proxy) continue;
        RaycastHit hit;
        hit.collider = hits[i].proxy->collider;
        hit.distance = hits[i].fraction * length;
        hit.point = from + direction * hit.distance;
        hit.normal = math::Normalized(ToVec(hits[i].normal));
        out.push_back(hit);
    }
}

void PhysicsWorld::SphereCast(Vec3 from, float radius, Vec3 direction, float length, QueryFilter filter,
                              bool closestOnly, std::vector<RaycastHit>& out) {
    if (colliders_.empty()) return;
    // Colliders the sphere already overlaps at the start come first, at distance 0.
    std::vector<Overlap> initial;
    OverlapSphere(from, radius, filter, initial);
    for (const Overlap& o : initial) {
        RaycastHit hit;
        hit.collider = o.collider;
        hit.normal = -direction;
        out.push_back(hit);
        if (closestOnly) return;
    }
    if (length <= 0.0f) return;
    btSphereShape sphere(radius);
    SweepHits cb(*this, filter, !closestOnly);
    world_->convexSweepTest(&sphere, ToBt(from, math::Identity()), ToBt(from + direction * length, math::Identity()),
                            cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepHits::Hit& x, const SweepHits::Hit& y) {
        return x.proxy != y.proxy ? x.proxy->serial < y.proxy->serial : x.fraction < y.fraction;
    });
    for (size_t i = 0; i < cb.hits.size(); ++i) {
        const SweepHits::Hit& h = cb.hits[i];
        if (i > 0 && h.proxy == cb.hits[i - 1].proxy) continue;
        const bool overlapped = std::any_of(initial.begin(), initial.end(),
                                            [&](const Overlap& o) { return o.collider == h.proxy->collider; });
        if (overlapped) continue;
        RaycastHit hit;
        hit.collider = h.proxy->collider;
        hit.distance = h.fraction * length;
        hit.point = ToVec(h.point);
        hit.normal = math::Normalized(ToVec(h.normal));
        out.push_back(hit);
    }
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, QueryFilter filter, std::vector<Overlap>& out) {
    if (colliders_.empty()) return;
    btSphereShape sphere(std::max(radius, ColliderShape::MinSize));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBt(center, math::Identity()));
    OverlapHits cb(*this, filter, &query);
    world_->contactTest(&query, cb);
    const size_t first = out.size();
    for (const auto& [proxy, depth] : cb.depth) out.push_back({proxy->collider, std::max(0.0f, radius + depth)});
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const Overlap& x, const Overlap& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
}

}  // namespace engine
