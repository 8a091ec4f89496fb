/*
 * Turns records marked dirty into live Bullet objects. Flush runs three stages in a fixed order:
 * colliders, then bodies, then joints. Each stage can mark records for the next one: rebuilding a
 * solid collider marks its body dirty, and rebuilding a body drops and marks the joints attached
 * to it. Solid colliders under a Rigidbody become children of that body's compound, while triggers
 * and colliders without a body get a collision object of their own. Bullet holds plain pointers to
 * shapes, mesh buffers and bodies that the proxies own, so users are taken out of the world before
 * what they point to is freed.
 */
#include "engine/physics/PhysicsWorld.h"

// The building of what the world holds, at Flush: Bullet shapes from collider shapes, standalone colliders,
// bodies (compound shapes, centre of mass, settings) and joints. Sections: helpers; flush.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using physics_world::kGroup;
using physics_world::kMask;

// ---- Helpers ----

namespace {

/// Margin of convex hulls and the largest box margin (Bullet's default 0.04 is much for small props).
constexpr float kHullMargin = 0.01f;
constexpr float kBoxMargin = 0.04f;

// Counts the ancestors, so a root object has depth 0 and its child 1. SortBodies uses this to
// place parents ahead of their children.
int DepthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// The result weights the solids when RebuildBody finds the centre of mass. 4.18879 is 4/3 of pi; a
// capsule adds its cylinder to one full sphere, so radius 0.5 and halfSegment 0.5 give 0.524 +
// 0.785 = 1.309. A mesh is estimated by its bounding box, with a tiny floor so that a flat one
// still has some weight, and by 0 when no shape could be built.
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

}  // namespace

// ---- Flush ----

void PhysicsWorld::MarkDirty(ColliderProxy& p) {
    p.dirty = true;
    structureDirty_ = true;
}

// The flag is cleared only at the end because the stages set it again themselves, through
// DetachCollider and DropJointsOf, for work that a later stage of this same call completes. With
// nothing dirty the call costs one test, so it can run before every query. The tree rebuild needs
// at least 16 rebuilt colliders that make up an eighth of the total: 16 of 128 qualifies, 16 of
// 129 does not.
void PhysicsWorld::Flush() {
    if (!structureDirty_) return;
    int rebuilt = 0;
    for (auto& p : colliders_)
        if (p->dirty) {
            RebuildCollider(*p);
            ++rebuilt;
        }
    // A body that DetachCollider took out of the world is caught here, whether or not one of its
    // colliders was rebuilt, and so gets a compound without the removed shape.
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

// Walks from the collider's own object up through its parents, and the nearest Rigidbody
// registered in this world wins. One without a proxy, or with a proxy in another world, is passed
// over and the search goes on upwards. Null means the collider stands alone.
RigidbodyProxy* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const SceneObject* o = &collider.Object(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->proxy_ && rb->proxy_->world == this)
                return rb->proxy_;
    return nullptr;
}

// Undoes what RebuildCollider set up and can be called on a record that was never built. Losing a
// trigger leaves the body as it is, since triggers are not part of its compound. Losing a solid
// leaves the body pointing at a shape that is freed below, so the body has to stay out of the
// world until RebuildBody gives it a new one.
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
    // The shape goes before the mesh buffers because a triangle mesh shape reads its vertices and
    // indices from them without a copy.
    p.btShape.reset();
    p.mesh.reset();
}

// Copies the component's current fields into the proxy, then sends the collider one of two ways. A
// solid with a body only joins the body's list, and RebuildBody places it later in the same Flush.
// A trigger, or a solid without a body, gets its own collision object at once. The old links must
// be detached first, or the collider would be listed twice in its body.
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
    // Bullet does not collide two moving triangle meshes, so a solid on a dynamic body needs a
    // convex shape. Triggers and solids on kinematic bodies may keep the exact mesh.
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

// Fills btShape, the mesh buffers and the volume from the scaled shape. Scale is worked into the
// dimensions or vertices here, because Bullet's transforms carry only rotation and position. A
// mesh with no vertices, or with no usable triangle when triangles are needed, leaves btShape
// null, which the callers treat as nothing to collide with.
void PhysicsWorld::BuildShape(ColliderProxy& p, bool needConvex) {
    const ScaledShape s = p.shape.Scaled(p.scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            // The margin is at most half the thinnest half extent, so a thin box keeps a core
            // inside it. Half extents of 0.5, 0.02 and 0.5 give a margin of 0.01 instead of 0.04.
            const float minHalf = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            box->setMargin(std::min(kBoxMargin, minHalf * 0.5f));
            p.btShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: p.btShape = std::make_unique<btSphereShape>(s.radius); break;
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height is the distance between the centres of the two end spheres,
            // without the caps, which is twice halfSegment.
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
                // Passing false puts off the bounds update, so the bounds are computed once after
                // the loop rather than for each point.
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
            // Takes indices three at a time and ignores one or two left over at the end. A
            // triangle that names a vertex outside 0 to n - 1 is dropped, since Bullet would read
            // past the vertex array.
            for (size_t t = 0; t + 2 < idx.size(); t += 3) {
                const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
                buffers->indices.insert(buffers->indices.end(), {i0, i1, i2});
            }
            if (buffers->indices.empty()) break;
            // The array stores pointers into the two vectors, so they must not grow after this.
            // Moving the unique_ptr into the proxy leaves the buffers at the same address.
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

// The shape's offset is already scaled, so it is only turned by the object's rotation and added to
// its position.
btTransform PhysicsWorld::StandaloneTransform(const ColliderProxy& p) const {
    const Transform& t = p.collider->GetTransform();
    const Quat r = t.Rotation();
    return ToBt(t.Position() + r * p.shape.Scaled(p.scale).offset, r);
}

void PhysicsWorld::BuildStandalone(ColliderProxy& p) {
    if (!p.btShape) return;  // nothing to collide with (an empty mesh)
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.btShape.get());
    // Bullet keeps a void pointer, so both colliders and bodies are cast to WorldObjectTag first.
    // Code that reads it back must cast to that same type, and can then tell the two apart.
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

// A single shape sitting at the centre of mass without rotation gives its own inertia. Otherwise
// the compound's estimate is used, which Bullet takes from the bounding box. A body without shapes
// gets a small made-up inertia so that it can still turn: mass 2 gives 0.2 on each axis.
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

// Bullet puts a body's origin at its centre of mass, so the pose is shifted by the rotated com.
// ObjectPoseOf is the inverse: with no rotation, an object at (3, 0, 0) and com (0, 1, 0) give a
// body at (3, 1, 0), and taking com away returns (3, 0, 0).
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

// Reads gravity and the kinematic setting from b.applied, so ApplyBodySettings has to have run
// before the first call. The inWorld flag keeps a body from being added twice. Kinematic bodies
// are kept from sleeping, while dynamic ones start awake and may sleep later.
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

// Builds the compound around a new centre of mass but keeps the btRigidBody from the first build,
// so its velocity survives a change of colliders. The body is out of the world and free of joints
// while its shape, mass and origin change, and PutBodyIn returns it once the settings are applied.
void PhysicsWorld::RebuildBody(RigidbodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    const bool firstBuild = !b.body;
    TakeBodyOut(b);
    DropJointsOf(b);
    b.dirty = false;

    // Rebuilt colliders are appended to the list, so it is sorted by serial to keep child indices,
    // and the choice of the collider that supplies the material, independent of rebuild order.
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
        // A collider on the body's own object gets an exact identity instead of a product with
        // rounding errors. InertiaFor compares the basis with identity exactly and would otherwise
        // miss its single-shape case.
        const Quat relRot = &ct == &bodyTransform ? math::Identity() : math::Normalize(invBodyRot * ct.Rotation());
        const Vec3 relPos = &ct == &bodyTransform ? Vec3(0.0f) : invBodyRot * (ct.Position() - bodyPos);
        const Vec3 center = relPos + relRot * p->shape.Scaled(p->scale).offset;
        children.push_back({p, center, relRot});
        const float v = std::max(p->volume, 1e-9f);
        totalVolume += v;
        weighted += center * v;
    }
    // The mean of the shape centres weighted by volume. Volumes 1 at x = 0 and 3 at x = 2 give com
    // x = 1.5, so the children are placed at -1.5 and 0.5 in the compound.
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
        // Mass and inertia here are placeholders that ApplyBodySettings replaces below. There is
        // no motion state, so poses are set and read on the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(1, 1, 1));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<WorldObjectTag*>(&b));
    } else {
        b.body->setCollisionShape(shape);
    }
    // The old compound is freed here, after the body has switched to its new shape. The new one is
    // kept even when the body uses its child directly, because InertiaFor and the continuous
    // detection sizes read it.
    b.compound = std::move(compound);
    b.body->setWorldTransform(start);
    b.body->setInterpolationWorldTransform(start);
    b.lastWritten = start;
    // A Bullet body has one friction and one restitution, so the first solid with a shape sets
    // them for the whole body.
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
    // DropJointsOf only finds joints that were already built to this body. This also marks those
    // still waiting for it, and Flush builds them right after the bodies.
    for (auto& j : joints_)
        if (j->joint->GetComponent<Rigidbody>() == &rb || j->joint->connectedBody.Get() == &rb) j->dirty = true;
}

// Copies the component's fields to the Bullet body, and does nothing if they match what was last
// applied. RebuildBody passes `force` because a new shape changes the inertia even when no field
// did.
void PhysicsWorld::ApplyBodySettings(RigidbodyProxy& b, bool force) {
    const Rigidbody& rb = *b.rigidbody;
    BodySettings want{rb.mass,        rb.drag,        rb.angularDrag,        rb.useGravity,
                      rb.isKinematic, rb.constraints, rb.collisionDetection, rb.detectCollisions};
    if (!force && want == b.applied) return;
    if (!b.body) return;
    if (!std::isfinite(want.mass) || want.mass < 1e-4f) {
        if (want.mass != b.lastMassWarned)
            Log::Warning("Rigidbody on {}: mass {} is not usable; using 0.0001", rb.Object().Path(), want.mass);
        // Holds the raw value rather than the corrected one, so a mass that stays at 0 is not
        // logged again on the next call.
        b.lastMassWarned = want.mass;
        want.mass = 1e-4f;
    }
    // A negative or non-finite drag counts as 0. A drag of 1 becomes a damping of 1 - e^-1 =
    // 0.632, and over a step of 0.02 s Bullet keeps 0.368^0.02 = 0.980 of the velocity, which is
    // e^-0.02.
    want.drag = std::isfinite(want.drag) ? std::max(0.0f, want.drag) : 0.0f;
    want.angularDrag = std::isfinite(want.angularDrag) ? std::max(0.0f, want.angularDrag) : 0.0f;
    const bool kinematicChanged = want.isKinematic != b.applied.isKinematic;
    // Bullet sorts out static and moving bodies and creates the broadphase entry when a body is
    // added, so these changes need a removal and a new add. During RebuildBody the body is already
    // out, and this stays false.
    const bool readd = b.inWorld && (force || kinematicChanged || want.detectCollisions != b.applied.detectCollisions);
    // Only marks the colliders, so the list being walked does not change. The next Flush builds
    // the new shapes.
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
    // setMassProps changes only the local inertia; this recomputes the world-space tensor that the
    // solver uses.
    body.updateInertiaTensor();
    // Bullet damps by (1 - d)^dt; drag is a rate: v' = v * e^(-drag * dt).
    body.setDamping(1.0f - std::exp(-want.drag), 1.0f - std::exp(-want.angularDrag));
    // A factor of 0 cancels motion along, or rotation about, that axis. Bullet applies both
    // factors in world axes.
    auto factor = [&](RigidbodyConstraints flag) { return HasFlags(want.constraints, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor({factor(RigidbodyConstraints::FreezePositionX), factor(RigidbodyConstraints::FreezePositionY),
                          factor(RigidbodyConstraints::FreezePositionZ)});
    body.setAngularFactor({factor(RigidbodyConstraints::FreezeRotationX), factor(RigidbodyConstraints::FreezeRotationY),
                           factor(RigidbodyConstraints::FreezeRotationZ)});
    // The flag keeps Bullet from giving the body the world's gravity again when it is added or
    // when the world's gravity changes.
    if (want.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(system_.Gravity()));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    float ccdThreshold = 0.0f, ccdRadius = 0.0f;
    // Bullet sweeps a sphere for a body that moves further than the threshold in one step, and a
    // threshold of 0 turns this off. Half extents of 0.5, 0.1 and 0.3 give a threshold of 0.1 and
    // a radius of 0.09, so the sphere fits within the thinnest side.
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

// Bullet derives a kinematic body's velocity from the difference between its interpolation and
// world transforms, so both are set to the new pose. The velocity a dynamic body already had is
// kept.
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

// The sort is stable, so bodies of equal depth keep their registration order. The depths come from
// RebuildBody, which is why Flush sorts after the body stage.
void PhysicsWorld::SortBodies() {
    bodiesByDepth_.clear();
    for (auto& b : bodies_) bodiesByDepth_.push_back(b.get());
    std::stable_sort(bodiesByDepth_.begin(), bodiesByDepth_.end(),
                     [](const RigidbodyProxy* x, const RigidbodyProxy* y) { return x->depth < y->depth; });
    bodiesUnsorted_ = false;
}

// A constraint refers to both bodies and holds frames relative to their centres of mass, which a
// rebuild may move. It is therefore removed and made again rather than kept.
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

// Makes the constraint from the poses the bodies have now, so these become the joint's rest pose.
// Both bodies must already be in the world, which is why Flush builds joints last. An early return
// leaves the joint clean but without a constraint, until something such as RebuildBody marks it
// again.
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
    // An axis too short to normalize falls back to the object's right. Y is the swing axis with
    // its part along X removed: X (1, 0, 0) and swing (1, 1, 0) give Y (0, 1, 0). If the two are
    // parallel nothing is left, and Y is built from world up, or from right when X is nearly
    // vertical.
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
    // The matrix constructor takes rows, so the three axes end up as its columns.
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
    // Signs are ignored and angles limited to 180 degrees. The constraint has one twist span for
    // both directions, so the larger limit counts: -20 and 70 allow 70 degrees each way.
    auto rad = [](float deg) { return std::clamp(std::fabs(deg), 0.0f, 180.0f) * math::Deg2Rad; };
    const float twist = std::max(rad(joint.lowTwistLimit), rad(joint.highTwistLimit));
    // Bullet's first swing span turns about the frame's Z axis, the second about Y.
    j.constraint->setLimit(rad(joint.swing2Limit), rad(joint.swing1Limit), twist);
    // Bullet's second argument disables collisions between the linked bodies, hence the negation.
    // The links a and b are set only once the constraint exists, and DropJointsOf finds the joint
    // through them.
    world_->addConstraint(j.constraint.get(), !joint.enableCollision);
    j.a = a;
    j.b = b;
}

}  // namespace engine
