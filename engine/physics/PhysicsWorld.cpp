/*
 * Runs the Bullet simulation of one scene and turns its contacts into enter, stay and exit events.
 * Registering a component only creates a proxy and marks work; SyncIn then spots changed fields
 * and transforms, flushes pending builds and pushes poses into Bullet, so it has to come before
 * Step. Step advances the world, writes body poses back to the transforms and appends events to
 * the caller's list without delivering them. Two pieces of state tie the steps together: the
 * transform versions last seen, which tell outside moves from the world's own writes, and the
 * sorted list of touching pairs, which each step is compared with.
 */
#include "engine/physics/PhysicsWorld.h"

// The world's lifetime, registration, per-step sync, the step and its contacts, and filtering. The building of
// shapes, colliders, bodies and joints is in PhysicsWorldBuild.cpp, the queries in PhysicsWorldQueries.cpp.
// Sections: construction; registration; per-step sync; step and contacts; filtering.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/RayWalkBroadphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SweptDynamicsWorld.h"
#include "engine/physics/TriggerOverlapAlgorithm.h"

namespace engine {

using bullet::ToBt;
using bullet::ToVec;
using physics_world::kGroup;
using physics_world::kMask;
using physics_world::TagOf;

namespace {
/// Bit-for-bit equality of two bases (equal bits give equal rotations).
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    // Comparing bits is stricter than comparing values: 0.0 and -0.0 count as different. A false
    // "different" merely costs a fresh rotation, while a false "same" would leave the object
    // turned wrongly.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (std::bit_cast<uint32_t>(a[row][col]) != std::bit_cast<uint32_t>(b[row][col])) return false;
    return true;
}
}  // namespace

// ---- Construction ----

struct PhysicsWorld::Filter : btOverlapFilterCallback {
    explicit Filter(const PhysicsWorld& w) : world(w) {}
    // Bullet asks this when the bounds of two objects begin to overlap and then keeps the pair, so
    // a change that alters the answer takes effect only once the object is removed and added again
    // (see RefilterAll and the layer check in SyncIn).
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
        // A null text becomes an empty line, and trailing newlines and spaces are cut because the
        // log call gets one line: "abc \n" is logged as "abc".
        std::string_view line(text ? text : "");
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
        Log::Warning("Physics (Bullet): {}", line);
    }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int) override {}
    // Reporting no debug mode keeps Bullet from asking for drawings; warnings do not depend on it.
    int getDebugMode() const override { return DBG_NoDebug; }
};

// The configuration, dispatcher, broadphase and solver go into the Bullet world as raw pointers,
// so they must exist before it and outlive it. The same holds for the filter and the drawer, which
// are installed in the body.
PhysicsWorld::PhysicsWorld(PhysicsSystem& system, Scene& scene)
    : system_(system),
      scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<physics_world::RayWalkBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<physics_world::SweptDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                                 config_.get())),
      filter_(std::make_unique<Filter>(*this)),
      drawer_(std::make_unique<LogDrawer>()) {
    // Static and kinematic objects meet each other (triggers); Bullet would print a note about it to stdout once.
    dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() |
                                    btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    // Trigger pairs only ask whether they overlap: a distance test, not the penetration solver, answers them.
    physics_world::UseTriggerOverlapTests(*dispatcher_, *config_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setDebugDrawer(drawer_.get());
    // Static objects get their bounds refreshed when we move them; Bullet refreshes the active ones.
    world_->setForceUpdateAllAabbs(false);
    // Later changes arrive through SetGravity; this gives a world created after such a change the
    // current value.
    world_->setGravity(ToBt(system.Gravity()));
}

// Components may outlive the world, so their proxy pointers are cleared before the proxies are
// freed.
PhysicsWorld::~PhysicsWorld() {
    DetachAll();
}

// Empties the world without producing exit events. Joints go first because a constraint refers to
// its bodies, which must still be there when it is removed. A second call finds empty lists and
// does nothing.
void PhysicsWorld::DetachAll() {
    for (auto& j : joints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
        if (j->joint) j->joint->proxy_ = nullptr;
    }
    joints_.clear();
    for (auto& p : colliders_) {
        // Only colliders that stand alone in Bullet, such as static ones and triggers, have an
        // object here; the solids of a body leave with the body below.
        if (p->object) world_->removeCollisionObject(p->object.get());
        if (p->collider) p->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        if (b->rigidbody) b->rigidbody->proxy_ = nullptr;
    }
    // This list holds plain pointers into bodies_, so it is emptied before the owners are.
    bodiesByDepth_.clear();
    bodies_.clear();
    colliders_.clear();
    pairs_.clear();
}

// ---- Registration ----

void PhysicsWorld::AddCollider(Collider& collider) {
    // Only bookkeeping happens here; the Bullet side is built later by a flush, so several
    // components enabled together are built with all of them known.
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    // The raw pointer serves while the collider is registered; the reference is what pairs and
    // events carry, since they can outlast this proxy.
    proxy->ref = Ref<Collider>(&collider);
    // The serial gives pairs their order, and with it the order of the events.
    proxy->serial = collider.serial_;
    proxy->world = this;
    collider.proxy_ = proxy.get();
    colliders_.push_back(std::move(proxy));
    structureDirty_ = true;
}

// Does nothing for a collider that has no proxy or belongs to another world. Exits are appended to
// the caller's list, in pair order, and nothing is called from here.
void PhysicsWorld::RemoveCollider(Collider& collider, std::vector<ContactEvent>& exits) {
    ColliderProxy* p = collider.proxy_;
    if (!p || p->world != this) return;
    // End its contacts now: the partner learns of it while the collider still exists.
    std::erase_if(pairs_, [&](const Pair& pair) {
        // The predicate also queues the exit, which works because it runs once per pair. Erasing
        // keeps the remaining pairs in order, and CollectContacts relies on that order.
        if (pair.a != p->serial && pair.b != p->serial) return false;
        ContactEvent e;
        e.type = pair.trigger ? ContactEvent::Type::TriggerExit : ContactEvent::Type::CollisionExit;
        e.a = pair.ra;
        e.b = pair.rb;
        exits.push_back(std::move(e));
        return true;
    });
    // Detaching needs the proxy, so it comes before the erase that frees it.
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
    // The depth-ordered list no longer matches bodies_ and has to be rebuilt before parents can be
    // handled ahead of children.
    bodiesUnsorted_ = true;
    structureDirty_ = true;
    // Colliders at and below the body may now move with it.
    for (Collider* c : rigidbody.Object().GetComponentsInChildren<Collider>(true))
        if (c->proxy_ && c->proxy_->world == this) MarkDirty(*c->proxy_);
    // A joint that could not be built so far may have been waiting for this body, so it is tried
    // again.
    for (auto& j : joints_)
        if (!j->constraint) j->dirty = true;
}

// Takes a body out while its colliders stay registered. Everything that points at the proxy,
// namely joints, colliders and the depth list, must let go before the proxy is erased at the end.
void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    RigidbodyProxy* b = rigidbody.proxy_;
    if (!b || b->world != this) return;
    if (b->body) {
        // The velocities live in Bullet while the body is simulated; they are copied to the
        // component so that they are not lost with the Bullet body.
        rigidbody.velocity_ = ToVec(b->body->getLinearVelocity());
        rigidbody.angularVelocity_ = ToVec(b->body->getAngularVelocity());
    }
    DropJointsOf(*b);
    TakeBodyOut(*b);
    // Its colliders become static or join another body at the next flush.
    for (ColliderProxy* p : b->solids) {
        p->body = nullptr;
        // An index of -1 means the collider has no place in a compound, and UpdateColliderPose
        // then leaves it alone.
        p->childIndex = -1;
        MarkDirty(*p);
    }
    for (ColliderProxy* p : b->triggers) {
        p->body = nullptr;
        MarkDirty(*p);
    }
    rigidbody.proxy_ = nullptr;
    // The plain pointer has to go before the owning entry is erased on the next line.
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
    // The constraint is null for a joint that was never built.
    if (j->constraint) world_->removeConstraint(j->constraint.get());
    joint.proxy_ = nullptr;
    std::erase_if(joints_, [j](const std::unique_ptr<JointProxy>& up) { return up.get() == j; });
}

// Only gathers the components whose object now belongs to another scene. Moving them here would
// change the lists being walked, so the caller does it afterwards.
void PhysicsWorld::CollectStrays(std::vector<Component*>& out) const {
    for (const auto& p : colliders_)
        if (p->collider->Object().GetScene() != &scene_) out.push_back(p->collider);
    for (const auto& b : bodies_)
        if (b->rigidbody->Object().GetScene() != &scene_) out.push_back(b->rigidbody);
    for (const auto& j : joints_)
        if (j->joint->Object().GetScene() != &scene_) out.push_back(j->joint);
}

// ---- Per-step sync ----

void PhysicsWorld::SyncIn() {
    // The order matters: changes are detected first, Flush then builds what they need, bodies take
    // their poses next, and colliders come last because a child's place is computed relative to
    // its body.
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        // A dirty collider is rebuilt anyway, so comparing its fields would be wasted work.
        if (p.dirty) continue;
        const Collider& c = *p.collider;
        const Transform& t = c.GetTransform();
        const uint64_t version = t.Version();
        if (version != p.seenVersion) {
            p.seenVersion = version;
            p.poseChanged = true;
            // The scale is part of the built shape, so a new one needs a rebuild; a plain move or
            // turn only sets poseChanged.
            if (t.LossyScale() != p.scale) MarkDirty(p);
        }
        // These fields are compared with the proxy's copies on every sync, so writing to them
        // directly is enough to be noticed.
        if (c.isTrigger != p.trigger || c.Object().Layer() != p.layer || c.friction != p.friction ||
            c.bounciness != p.bounciness || !c.Shape().SameAs(p.shape))
            MarkDirty(p);
    }
    for (auto& b : bodies_) {
        if (b->inWorld && b->rigidbody->Object().Layer() != b->layer) {
            // The new layer is stored first, because putting the body back makes Bullet ask the
            // filter again and the filter reads this copy.
            b->layer = b->rigidbody->Object().Layer();
            TakeBodyOut(*b);
            PutBodyIn(*b);
        }
    }
    Flush();

    for (RigidbodyProxy* b : bodiesByDepth_) {
        if (!b->body) continue;
        // Settings go first because the code below depends on applied.isKinematic being up to
        // date.
        ApplyBodySettings(*b);
        btRigidBody& body = *b->body;
        const uint64_t version = b->rigidbody->GetTransform().Version();
        // A changed version only says that something touched the transform; the pose comparison
        // below decides whether the body really has to move.
        if (version != b->seenVersion) {
            b->seenVersion = version;
            const btTransform t = BodyTransformFromObject(*b);
            if (!bullet::NearlyEqual(t, body.getWorldTransform())) {
                // A teleport: no velocity from the jump (kinematic bodies sweep with MovePosition instead).
                body.setWorldTransform(t);
                body.setInterpolationWorldTransform(t);
                if (!b->applied.isKinematic) body.activate(true);
                // Remembering the pose keeps WriteBack from writing the same pose back if the
                // simulation does not move the body.
                b->lastWritten = t;
                if (b->inWorld) world_->updateSingleAabb(&body);
            }
        }
        if (b->hasMovePosition || b->hasMoveRotation) {
            Vec3 pos;
            Quat rot;
            // Starts from the object's present pose so that a request for only a position keeps
            // the rotation, and the reverse.
            ObjectPoseOf(*b, pos, rot);
            if (b->hasMovePosition) pos = b->movePosition;
            if (b->hasMoveRotation) rot = math::Normalize(b->moveRotation);
            // A request is used up by one sync, so a body that should keep moving must ask again
            // for each step.
            b->hasMovePosition = b->hasMoveRotation = false;
            // Bullet places a body by its centre of mass, not by the object's origin. An unrotated
            // object at (0, 1, 0) with its centre at (0, 0.5, 0) puts the body at (0, 1.5, 0).
            const btTransform t = ToBt(pos + rot * b->com, rot);
            body.setWorldTransform(t);
            // A kinematic body keeps its old interpolation pose on purpose: Bullet derives its
            // velocity from the difference, so 0.1 m in a 0.02 s step pushes others at 5 m/s. A
            // dynamic body is simply placed, without such a velocity.
            if (!b->applied.isKinematic) {
                body.setInterpolationWorldTransform(t);
                body.activate(true);
            }
            // The transform normally leads a kinematic body, but after a move request it is still
            // at the old pose, so WriteBack must update it once.
            b->writeBackKinematic = b->applied.isKinematic;
            if (b->inWorld) world_->updateSingleAabb(&body);
        }
        // The solver changes velocities during the step, so the speed of the impact is saved now
        // for FillCollision. Kinematic bodies count as zero there.
        b->preStepVelocity = b->applied.isKinematic ? Vec3(0.0f) : ToVec(body.getLinearVelocity());
        if (!b->applied.isKinematic) SkipGyroscopicTermWhenStill(body);
    }

    for (auto& up : colliders_) {
        if (!up->poseChanged) continue;
        up->poseChanged = false;
        UpdateColliderPose(*up);
    }
}

void PhysicsWorld::SkipGyroscopicTermWhenStill(btRigidBody& body) {
    // The solver's gyroscopic correction of a body that does not turn is exactly zero (no torque turns it before
    // the solver runs), so it is left out for such bodies: shots fly straight and standing bodies keep still.
    const int flags = body.getFlags();
    // The test is for exact zero, so even a very slow spin keeps the term, and the flag returns at
    // the first sync that finds the body turning.
    const int want = body.getAngularVelocity().isZero() ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                                                        : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (want != flags) body.setFlags(want);
}

// Moves either a standalone object or a solid's place inside its body's compound. With
// boundsLater, the bounds of active standalone objects are left to the next refresh.
void PhysicsWorld::UpdateColliderPose(ColliderProxy& p, bool boundsLater) {
    if (p.object) {
        const btTransform t = StandaloneTransform(p);
        if (bullet::NearlyEqual(t, p.object->getWorldTransform())) return;
        p.object->setWorldTransform(t);
        p.object->setInterpolationWorldTransform(t);
        // The general refresh skips sleeping objects, since forced updates are off, so an inactive
        // one must get its bounds here or queries would look for it at the old place.
        if (!boundsLater || !p.object->isActive()) world_->updateSingleAabb(p.object.get());
        return;
    }
    RigidbodyProxy* b = p.body;
    // Skips solids that are not built yet, and those on the body's own object, which move with it
    // and have no local move to follow.
    if (!b || p.childIndex < 0 || !b->compound || b->direct || &p.collider->Object() == &b->rigidbody->Object()) return;
    // A solid on a child object of the body: follow the child's local moves.
    const Transform& bt = b->rigidbody->GetTransform();
    const Transform& ct = p.collider->GetTransform();
    const Quat invBodyRot = math::Inverse(bt.Rotation());
    const Quat relRot = math::Normalize(invBodyRot * ct.Rotation());
    // The shape's centre is expressed in the body's frame, then shifted by the centre of mass.
    // With an unrotated body at (10, 0, 0), a child at (10, 2, 0), an offset of (0, 0.5, 0) and a
    // centre of mass at (0, 0.5, 0), the shape goes to (0, 2, 0).
    const Vec3 center = invBodyRot * (ct.Position() - bt.Position()) + relRot * p.shape.Scaled(p.scale).offset;
    const btTransform child = ToBt(center - b->com, relRot);
    // Going through world poses and back leaves rounding noise whenever the body moves; the
    // tolerance keeps that noise from changing the compound.
    if (bullet::NearlyEqual(child, b->compound->getChildTransform(p.childIndex), 1e-5f)) return;
    b->compound->updateChildTransform(p.childIndex, child, true);
    if (b->inWorld) world_->updateSingleAabb(b->body.get());
}

// Walks parents before children: writing a parent also moves its child objects, and a child body's
// own pose must be the last word on its transform.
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
            // The last good pose replaces the broken one in Bullet, and the object's transform is
            // not written at all, so no NaN reaches the scene.
            body.setWorldTransform(b->lastWritten);
            body.setInterpolationWorldTransform(b->lastWritten);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        // The tolerance is zero, so a body that did not move leaves its transform and version
        // untouched, while even the smallest real motion is written.
        if (bullet::NearlyEqual(t, b->lastWritten, 0.0f)) continue;
        b->lastWritten = t;
        Transform& tr = b->rigidbody->GetTransform();
        // Setting the rotation it already has would leave the object as it is (its version moves with the
        // position anyway).
        const bool sameTurn = SameBits(t.getBasis(), b->writtenBasis) && tr.Version() == b->writtenVersion;
        const Quat rot = sameTurn ? b->writtenRotation : bullet::Rotation(t);
        // Undoes the shift to the centre of mass: a body at (0, 1.5, 0) with its centre at (0,
        // 0.5, 0) puts the object back at (0, 1, 0).
        tr.SetPosition(bullet::Position(t) - rot * b->com);
        if (!sameTurn) tr.SetRotation(rot);
        b->writtenBasis = t.getBasis();
        b->writtenRotation = rot;
        // Taken after both setters, so that it includes the changes made by this write.
        b->writtenVersion = tr.Version();
    }
}

// Accepts the versions produced by WriteBack, or the next SyncIn would treat the simulation's own
// motion as outside moves. It has to run before any callback can move an object, since such a move
// would be swallowed here.
void PhysicsWorld::RefreshAfterStep() {
    for (RigidbodyProxy* b : bodiesByDepth_) b->seenVersion = b->rigidbody->GetTransform().Version();
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        if (p.dirty) continue;
        const uint64_t version = p.collider->GetTransform().Version();
        if (version == p.seenVersion) continue;
        p.seenVersion = version;
        // Triggers that ride on a body are awake: the bounds refresh that follows a step brings them along.
        UpdateColliderPose(p, true);
    }
}

// ---- Step and contacts ----

void PhysicsWorld::Step(float dt, std::vector<ContactEvent>& events) {
    // With no time to advance nothing is touched: the pairs stay as they are and no stay events
    // are added.
    if (dt <= 0.0f) return;
    // Passing dt as both elapsed time and substep length, with at most one substep, makes Bullet
    // advance by exactly dt and leaves no remainder to interpolate.
    world_->stepSimulation(dt, 1, dt);
    WriteBack();
    RefreshAfterStep();
    // The broadphase still holds the bounds the step swept; the next step sweeps anew, so only a query before it
    // needs the bounds at the new poses (RefreshBounds).
    boundsStale_ = true;
    CollectContacts(events);
}

void PhysicsWorld::RefreshBounds() {
    // Only the first query after a step pays for the refresh; with no query the cost is skipped
    // entirely.
    if (!boundsStale_) return;
    boundsStale_ = false;
    world_->updateAabbs();
}

// Finds the collider behind a Bullet object and child index. The result is null for an untagged
// object or an index that no solid has, and CollectContacts drops such contacts.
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

// Gathers this step's touching pairs, sorts them, and walks them side by side with the sorted
// pairs of the step before. A pair found only in the old list has ended, one found only in the new
// list has begun.
void PhysicsWorld::CollectContacts(std::vector<ContactEvent>& events) {
    scratch_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        // A manifold without points means that only the bounds overlap.
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger =
            ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const btManifoldPoint& first = m->getContactPoint(0);
        // The child indices are read from the first point before a trigger's manifold is emptied
        // below.
        ColliderProxy* c0 = ColliderOf(o0, first.m_index0);
        ColliderProxy* c1 = ColliderOf(o1, first.m_index1);
        if (trigger) {
            // Trigger manifolds are not used by the solver; Bullet keeps stale points in them, so they are emptied
            // after every read and only this step's narrowphase decides.
            bool overlapping = false;
            // Depth must be strictly positive: surfaces that just meet, at distance 0, do not
            // count as an overlap.
            for (int k = 0; k < n && !overlapping; ++k) overlapping = m->getContactPoint(k).getDistance() < 0.0f;
            m->clearManifold();
            if (!overlapping) continue;
        }
        if (!c0 || !c1 || c0 == c1) continue;
        // The broadphase filter knows one layer per body; here the layers of the two colliders
        // themselves decide whether the pair is reported.
        if (!system_.LayersCollide(c0->layer, c1->layer)) continue;
        PairNow pn;
        pn.trigger = trigger;
        // The older collider becomes a, whatever order Bullet uses. If body0 has serial 7 and
        // body1 has 3, then a is 3, b is 7 and aIsBody0 is false, which later flips the normal.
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
        // The trigger flag is part of the key, so a collider switched from solid to trigger while
        // touching gives a collision exit and a trigger enter rather than a stay.
        return x.trigger < y.trigger;
    };
    // A stable sort keeps the manifolds of one pair in Bullet's order, and so the order of their
    // contact points.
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
    // For example, with old pairs (1,2), (3,5) and new ones (1,2), (4,6): the first continues,
    // (3,5) is passed and exits on reaching (4,6), and (4,6) enters.
    for (size_t i = 0; i < scratch_.size();) {
        size_t end = i + 1;
        while (end < scratch_.size() && !less(scratch_[i], scratch_[end])) ++end;  // manifolds of one pair
        const PairNow& pn = scratch_[i];
        while (prev < pairs_.size() && less(pairs_[prev], pn)) emitExit(pairs_[prev++]);
        // The old pairs before this one have been passed, so the next old pair is either equal or
        // later; if this one does not sort before it, they are the same.
        const bool existed = prev < pairs_.size() && !less(pn, pairs_[prev]);
        if (existed) ++prev;
        // The pair stores references rather than proxies, because its exit may be sent after the
        // proxy is gone.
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
            // The whole run of manifolds is passed, so one event carries the contact points of
            // them all.
            FillCollision(&scratch_[i], scratch_.data() + end, e);
            events.push_back(std::move(e));
        }
        now.push_back(std::move(pair));
        i = end;
    }
    while (prev < pairs_.size()) emitExit(pairs_[prev++]);
    // The new list was filled in sorted order, which the next step's walk requires.
    pairs_ = std::move(now);
}

void PhysicsWorld::FillCollision(const PairNow* first, const PairNow* last, ContactEvent& e) const {
    auto velocityOf = [](const ColliderProxy* p) { return p->body ? p->body->preStepVelocity : Vec3(0.0f); };
    // The velocity of b as seen from a, taken before the step. If a falls at -5 onto a static b,
    // the result is 0 - (-5) = +5 along the same axis. Colliders without a body count as still.
    e.relativeVelocity = velocityOf(first->pb) - velocityOf(first->pa);
    for (const PairNow* pn = first; pn != last; ++pn) {
        // After the sign is applied, the normal points from b to a for each manifold, so impulses
        // from manifolds with opposite body order add up instead of cancelling.
        const float sign = pn->aIsBody0 ? 1.0f : -1.0f;  // Bullet's normal points from body1 to body0
        for (int k = 0; k < pn->manifold->getNumContacts(); ++k) {
            const btManifoldPoint& cp = pn->manifold->getContactPoint(k);
            ContactPoint c;
            c.point = ToVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            c.normal = ToVec(cp.m_normalWorldOnB) * sign;
            c.separation = cp.getDistance();
            // Only the push along the normal is summed; Bullet keeps friction impulses separately.
            e.impulse += c.normal * cp.getAppliedImpulse();
            e.contacts.push_back(c);
        }
    }
}

// ---- Filtering ----

bool PhysicsWorld::ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    const WorldObjectTag* ta = TagOf(&a);
    const WorldObjectTag* tb = TagOf(&b);
    // Objects without a tag are not ruled on here and are allowed to meet.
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
            // A trigger that rides on a body is its own Bullet object but still names the body, so
            // it skips that body's solids and can notice static colliders.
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
    // Pairs with a trigger get past this line, which lets a static trigger notice a kinematic
    // body.
    if (!ia.trigger && !ib.trigger && !ia.dynamic && !ib.dynamic) return false;  // kinematic vs static solids
    return system_.LayersCollide(ia.layer, ib.layer);
}

void PhysicsWorld::RefilterAll() {
    for (auto& p : colliders_) {
        if (!p->object) continue;
        // The activation state is saved and forced back, so refiltering neither wakes nor puts to
        // sleep an object. The forcing call is needed because the ordinary setter refuses to
        // replace the states that disable deactivation or simulation.
        const int state = p->object->getActivationState();
        world_->removeCollisionObject(p->object.get());
        world_->addCollisionObject(p->object.get(), kGroup, kMask);
        p->object->forceActivationState(state);
    }
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        // Taking the body out drops its cached pairs, and putting it back makes the filter judge
        // them afresh.
        TakeBodyOut(*b);
        PutBodyIn(*b);
    }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    // Bullet's own call passes over sleeping bodies, so the loop below sets the value on each
    // built body that uses gravity.
    world_->setGravity(ToBt(gravity));
    for (auto& b : bodies_) {
        if (!b->body || !b->applied.useGravity) continue;
        b->body->setGravity(ToBt(gravity));
        // A resting body must be woken, or it would stay asleep in place although gravity now
        // pulls another way.
        if (!b->applied.isKinematic) b->body->activate(true);
    }
}

}  // namespace engine
