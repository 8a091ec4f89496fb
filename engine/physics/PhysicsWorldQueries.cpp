/*
 * Answers each query in two stages: a broadphase pass keeps objects that might match, then an
 * exact test measures each shape, and the filter is applied again to the single collider that was
 * hit. The second filtering is needed because a body groups several colliders, so its broadphase
 * entry cannot be judged as a whole. Raycasts go through RayWalker and overlaps through
 * OverlapGather, both of which solve simple shapes directly and leave the rest to Bullet. A sphere
 * cast runs an overlap first, then a Bullet sweep. The queries call RefreshBounds before touching
 * the broadphase, and the list-returning ones append to the caller's vector without clearing it.
 */
#include "engine/physics/PhysicsWorld.h"

// The world's queries: raycasts (closest, all), sphere casts and sphere overlaps, and the filters they share.

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldShared.h"
#include "engine/physics/RayWalkBroadphase.h"

namespace engine {

using bullet::ToBt;
using bullet::ToVec;
using physics_world::TagOf;

// ---- Queries ----

bool PhysicsWorld::MayPass(const btCollisionObject* object, QueryFilter f) const {
    // This is the coarse filter: true means "look closer", not "accepted". An object without a tag
    // is refused here, which is why RayWalker::process can use the user pointer afterwards without
    // a null check.
    const WorldObjectTag* tag = TagOf(object);
    if (!tag) return false;
    if (tag->kind == WorldObjectTag::Kind::Body) return true;  // decided per child
    const Collider& c = *static_cast<const ColliderProxy*>(tag)->collider;
    if (!f.hitTriggers && c.isTrigger) return false;
    // Bit n of the mask admits layer n: with mask 0x20, layer 5 gives (0x20 >> 5) & 1 = 1 and
    // passes, while layer 4 gives 2 & 1 = 0. Masking with 31 keeps the shift amount between 0 and
    // 31.
    return (f.layerMask >> (c.Object().Layer() & 31)) & 1;
}

// The final filter, for one collider. It repeats the trigger and layer checks of MayPass because
// that lets every body through unchecked; a null result means the hit must be ignored.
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
    // The cast relies on every broadphase proxy's client object being a btCollisionObject.
    static bool MayPass(const PhysicsWorld& w, const btBroadphaseProxy* proxy, PhysicsWorld::QueryFilter f) {
        return w.MayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), f);
    }
    static ColliderProxy* Passing(const PhysicsWorld& w, const btCollisionObject* o, int child,
                                  PhysicsWorld::QueryFilter f) {
        return w.Passing(o, child, f);
    }
};

namespace {

// Bullet's compound tests report the child's index in m_triangleIndex; -1 stands for a hit that
// came without shape information.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Receives the hits of a sphere sweep. With keepAll it gathers every hit that passes the filter,
// possibly several per collider; without it, hits holds at most one entry, replaced as nearer ones
// arrive.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    SweepHits(const PhysicsWorld& w, PhysicsWorld::QueryFilter f, bool all) : world(w), filter(f), keepAll(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!QueryAccess::MayPass(world, proxy, filter)) return false;
        // A lone collider the sphere overlaps at the start is reported at distance 0 already; sweeping it would
        // only run the penetration solver to drop the hit.
        const WorldObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (tag && tag->kind == WorldObjectTag::Kind::Collider && skip)
            return !std::binary_search(skip->begin(), skip->end(), static_cast<const ColliderProxy*>(tag)->collider);
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* p = QueryAccess::Passing(world, r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo), filter);
        // A rejected collider must leave the closest fraction as it is. Shortening the sweep here
        // would let a filtered-out trigger hide a wall behind it.
        if (!p) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Lowering m_closestHitFraction makes Bullet disregard anything farther. With keepAll it
        // stays at its initial value, so that a near hit does not suppress the ones beyond it.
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
    const std::vector<const Collider*>* skip = nullptr;  // sorted
};

// Receives contact points between the query sphere and one object, and reduces them to one depth
// per collider, since a mesh or a compound can yield many points.
struct OverlapHits : btCollisionWorld::ContactResultCallback {
    OverlapHits(const PhysicsWorld& w, PhysicsWorld::QueryFilter f, const btCollisionObject* q)
        : world(w), filter(f), query(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccess::MayPass(world, proxy, filter); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the pair in either order, so the query object is recognised by address.
        // The index has to come from the other side, as it selects the collider within that
        // object.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        // Contact points can also be reported for shapes that are merely close; a positive
        // separation beyond this small tolerance is a gap, not an overlap.
        if (cp.getDistance() > 1e-5f) return 0;
        ColliderProxy* p = QueryAccess::Passing(world, other, index, filter);
        if (!p) return 0;
        // The first point inserts its separation and later ones can only lower it: -0.1 followed
        // by -0.3 leaves -0.3.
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
    // Solves |m + d * t| = radius, a quadratic whose smaller root is the entry point. Example:
    // from (-5,0,0), d (10,0,0), radius 1 at the origin gives c = 24, b = -50, a = 100, disc =
    // 100, so t = (50 - 10) / 100 = 0.4 and the normal is (-1,0,0).
    const btVector3 m = from - center;
    const float c = m.length2() - radius * radius;
    if (c <= 0.0f) return false;
    const float b = m.dot(d);
    const float a = d.length2();
    // With the start outside, b > 0 means the distance to the centre is growing. The test on a
    // also keeps a zero-length ray from dividing by zero below.
    if (b > 0.0f || a <= 0.0f) return false;  // moving away
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    // t is written before its range is checked, so callers must not read it after a false result.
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
    // Clips the ray against the three pairs of faces; it is inside the box between the latest
    // entry and the earliest exit. Example: half 1, lf.x = -3, ld.x = 4 gives t1 = 0.5 and t2 = 1,
    // so the ray enters at 0.5 through the -x face. Starting from 0 and 1 limits the result to the
    // ray's own length.
    float enter = 0.0f, exit = 1.0f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them: it either misses outright or this axis
        // sets no limit. Handling it here avoids dividing by almost zero.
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
    // The axis stays -1 if no face was entered at or after the start, and it must not reach the
    // index below.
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
    // The two axes across the capsule, found by wrapping round: up = 1 gives 2 and 0.
    const int i = (up + 1) % 3, j = (up + 2) % 3;
    // Starting inside: the distance to the segment is within the radius.
    const float along = std::clamp(lf[up], -halfHeight, halfHeight);
    btVector3 onAxis(0, 0, 0);
    onAxis[up] = along;
    if ((lf - onAxis).length2() <= radius * radius) return false;
    bool hit = false;
    // Any real hit is at most 1, so 2 lets the first one win the comparison with the caps.
    t = 2.0f;
    btVector3 localNormal;
    const float a = ld[i] * ld[i] + ld[j] * ld[j];
    // The side is treated as an endless cylinder, solved in the two cross axes. Example: up = 1,
    // radius 0.5, halfHeight 1, lf (-3,0.5,0), ld (5,0,0) gives a = 25, b = -15, c = 8.75, disc =
    // 6.25 and tc = 0.5. A ray along the axis has a near 0 and can meet only the caps.
    if (a > 1e-12f) {
        const float b = lf[i] * ld[i] + lf[j] * ld[j];
        const float c = lf[i] * lf[i] + lf[j] * lf[j] - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float tc = (-b - std::sqrt(disc)) / a;
            const float k = lf[up] + tc * ld[up];
            // k is the height of the crossing. Beyond halfHeight the endless cylinder is not part
            // of the capsule, and the end spheres decide instead.
            if (tc >= 0.0f && tc <= 1.0f && std::fabs(k) <= halfHeight) {
                t = tc;
                localNormal = lf + ld * tc;
                localNormal[up] = 0.0f;
                localNormal /= radius;
                hit = true;
            }
        }
    }
    // Each end is tested as a full sphere. The half buried in the capsule cannot produce a false
    // hit, because a ray from outside crosses the true surface first and the smallest t is kept.
    for (float end : {-halfHeight, halfHeight}) {
        btVector3 cap(0, 0, 0);
        cap[up] = end;
        // Kept apart from t, since RaySphere may write its output and still report a miss.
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
        // Fills in what Bullet's ray-against-box test expects: inverse unit direction, a sign per
        // axis and the length. These use the normalised direction, whereas hit fractions are
        // measured along the full delta.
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
            // The last argument is the child index later handed to Passing: -1 for a lone
            // collider, 0 for a body that has a single shape, and the position in the compound
            // otherwise.
            Test(object, object->getCollisionShape(), object->getWorldTransform(), -1);
            return true;
        }
        const auto* body = static_cast<const RigidbodyProxy*>(tag);
        if (body->direct || !body->compound) {
            Test(object, object->getCollisionShape(), object->getWorldTransform(), 0);
            return true;
        }
        const btTransform& xf = object->getWorldTransform();
        // Child transforms are relative to the body, so each is combined with the body's world
        // transform before testing.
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
                // Passing the best fraction so far lets Bullet drop farther hits on this shape
                // early. With keepAll each shape is searched over the whole ray.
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
        // Geometry is checked before the collider lookup, so misses cost no lookup. An equal
        // fraction is let through to reach the tie-break below.
        if (!hit || (!keepAll && t > best)) return;
        ColliderProxy* p = QueryAccess::Passing(world, object, child, filter);
        // Leaving before best is updated keeps a filtered-out child from hiding an accepted
        // collider behind it.
        if (!p) return;
        if (keepAll) {
            hits.push_back({p, t, normal});
            return;
        }
        // Equally near: the older collider wins, whatever order the tree visits them in.
        if (found && t == best && p->serial > closest.proxy->serial) return;
        closest = {p, t, normal};
        best = t;
        found = true;
    }

    /// Closest hit on one mesh or hull.
    struct Fallback : btCollisionWorld::RayResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // Storing the fraction narrows the search, so later triangles count only if they are
            // nearer.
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
    // Above any possible fraction, so the first accepted hit always replaces it.
    float best = 2.0f;
    std::vector<Hit> hits;  // every hit, when keepAll
    Hit closest{};          // the nearest hit, otherwise
    bool found = false;
};

}  // namespace

void PhysicsWorld::WalkRay(const btVector3& from, btBroadphaseRayCallback& callback) {
    // The two zero vectors give the ray no thickness. rayStack_ is a member, so ray queries on one
    // world share it.
    physics_world::WalkRay(*broadphase_, from, callback, btVector3(0, 0, 0), btVector3(0, 0, 0), rayStack_);
}

bool PhysicsWorld::RaycastClosest(Vec3 from, Vec3 direction, float length, QueryFilter filter, RaycastHit& hit) {
    RefreshBounds();
    if (colliders_.empty()) return false;
    const btVector3 a = ToBt(from), b = ToBt(from + direction * length);
    RayWalker walker(*this, filter, a, b, false);
    WalkRay(a, walker);
    if (!walker.found) return false;
    const RayWalker::Hit& h = walker.closest;
    hit.collider = h.proxy->collider;
    // Fractions become distances by multiplying with length: 0.25 of 20 is 5. That is a true
    // distance only if direction has unit length. On a miss, hit is left untouched.
    hit.distance = h.fraction * length;
    hit.point = from + direction * hit.distance;
    hit.normal = math::Normalized(ToVec(h.normal));
    return true;
}

void PhysicsWorld::RaycastAll(Vec3 from, Vec3 direction, float length, QueryFilter filter,
                              std::vector<RaycastHit>& out) {
    RefreshBounds();
    if (colliders_.empty()) return;
    const btVector3 a = ToBt(from), b = ToBt(from + direction * length);
    RayWalker walker(*this, filter, a, b, true);
    WalkRay(a, walker);
    // One hit per collider: the nearest (a mesh may be crossed several times).
    auto& hits = walker.hits;
    // Sorting puts a collider's hits side by side, nearest first, so the loop keeps the first of
    // each run. The results therefore come out in serial order, not by distance.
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
    RefreshBounds();
    if (colliders_.empty()) return;
    // Colliders the sphere already overlaps at the start come first, at distance 0.
    std::vector<Overlap> initial;
    OverlapSphere(from, radius, filter, initial);
    for (const Overlap& o : initial) {
        RaycastHit hit;
        hit.collider = o.collider;
        // An overlap has no surface entry to take a normal from, so the one reported faces against
        // the motion.
        hit.normal = -direction;
        out.push_back(hit);
        // In closestOnly mode the sweep below is thus reached only when nothing overlapped at the
        // start.
        if (closestOnly) return;
    }
    if (length <= 0.0f) return;
    btSphereShape sphere(radius);
    SweepHits cb(*this, filter, !closestOnly);
    std::vector<const Collider*> skip;
    skip.reserve(initial.size());
    for (const Overlap& o : initial) skip.push_back(o.collider);
    // needsCollision does a binary search by address, so the list must be sorted before the sweep,
    // and it must outlive it because the callback holds just a pointer.
    std::sort(skip.begin(), skip.end());
    cb.skip = &skip;
    world_->convexSweepTest(&sphere, ToBt(from, math::Identity()), ToBt(from + direction * length, math::Identity()),
                            cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const SweepHits::Hit& x, const SweepHits::Hit& y) {
        return x.proxy != y.proxy ? x.proxy->serial < y.proxy->serial : x.fraction < y.fraction;
    });
    for (size_t i = 0; i < cb.hits.size(); ++i) {
        const SweepHits::Hit& h = cb.hits[i];
        if (i > 0 && h.proxy == cb.hits[i - 1].proxy) continue;
        // The skip list covers lone colliders only. A body is still swept as a whole, since its
        // other children may be valid hits, so its already reported children are dropped here.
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

namespace {

/// Distance from `point` to the surface of a box, sphere or capsule placed at `pose` (0 inside); false for any
/// other shape. Exact where the narrowphase would run a penetration solver on the query sphere: a large overlap
/// sphere holds whole characters, and the solver per shape made the overlap the costliest query of a crowd.
bool PointToShapeDistance(const btCollisionShape& shape, const btTransform& pose, const btVector3& point,
                          float& distance) {
    // Works in the shape's own frame, where box faces and capsule axes line up with the
    // coordinates.
    const btVector3 local = pose.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 outside(0, 0, 0);
            // Each component is how far the point lies beyond the faces on that axis. With half
            // (1,1,1) and local (3,0.5,-2) this is (2,0,1), a distance of about 2.24.
            for (int i = 0; i < 3; ++i) outside[i] = std::max(std::abs(local[i]) - half[i], btScalar(0));
            distance = outside.length();
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            distance = std::max(local.length() - static_cast<const btSphereShape&>(shape).getRadius(), btScalar(0));
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            // The nearest point on the capsule's inner segment; the surface lies one radius out
            // from it.
            axisPoint[up] = btClamped(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
            distance = std::max((local - axisPoint).length() - capsule.getRadius(), btScalar(0));
            return true;
        }
        default: return false;
    }
}

/// Collects the colliders whose shapes lie within the query sphere, from the broadphase's boxes.
struct OverlapGather : btBroadphaseAabbCallback {
    OverlapGather(const PhysicsWorld& w, PhysicsWorld::QueryFilter f, const btVector3& c, float r)
        : world(w), filter(f), center(c), radius(r) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (!QueryAccess::MayPass(world, proxy, filter)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                if (!Test(object, i, *compound->getChildShape(i), pose * compound->getChildTransform(i))) {
                    // The whole object goes to the narrowphase once, so the remaining children
                    // need no test here. Children measured before this one may already be in
                    // found; OverlapSphere removes those duplicates.
                    awkward.push_back(object);
                    break;
                }
        } else if (!Test(object, 0, *shape, pose)) {
            awkward.push_back(object);
        }
        return true;
    }
    /// False when the shape needs the narrowphase (meshes, hulls).
    bool Test(const btCollisionObject* object, int child, const btCollisionShape& shape, const btTransform& pose) {
        float distance = 0.0f;
        if (!PointToShapeDistance(shape, pose, center, distance)) return false;
        // True means the shape has been dealt with, even if it is too far away; returning false
        // would send it to the narrowphase for nothing.
        if (distance > radius + 1e-5f) return true;
        // Each collider is one object or one compound child, so it is met once.
        if (ColliderProxy* p = QueryAccess::Passing(world, object, child, filter)) found.push_back({p, distance});
        return true;
    }
    const PhysicsWorld& world;
    PhysicsWorld::QueryFilter filter;
    btVector3 center;
    float radius;
    std::vector<std::pair<ColliderProxy*, float>> found;  // surface distance per collider
    std::vector<const btCollisionObject*> awkward;        // objects left to the narrowphase
};

}  // namespace

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, QueryFilter filter, std::vector<Overlap>& out) {
    RefreshBounds();
    if (colliders_.empty()) return;
    const float r = std::max(radius, ColliderShape::MinSize);
    const btVector3 c = ToBt(center);
    // Boxes, spheres and capsules are measured directly; other shapes go through the narrowphase as before.
    OverlapGather gather(*this, filter, c, r);
    // The box around the sphere also catches shapes near its corners; the distance test in
    // OverlapGather discards them.
    broadphase_->aabbTest(c - btVector3(r, r, r), c + btVector3(r, r, r), gather);
    // Entries already in out belong to the caller, so the final sort starts after them.
    const size_t first = out.size();
    for (const auto& [proxy, distance] : gather.found) out.push_back({proxy->collider, distance});
    if (!gather.awkward.empty()) {
        btSphereShape sphere(r);
        // A temporary object that is never added to the world. OverlapHits recognises it by its
        // address.
        btCollisionObject query;
        query.setCollisionShape(&sphere);
        query.setWorldTransform(ToBt(center, math::Identity()));
        OverlapHits cb(*this, filter, &query);
        for (const btCollisionObject* object : gather.awkward)
            world_->contactPairTest(&query, const_cast<btCollisionObject*>(object), cb);
        for (const auto& entry : cb.depth) {
            const ColliderProxy* proxy = entry.first;
            // Adding the radius turns a separation into a distance from the centre, comparable
            // with the measured ones: radius 2 and separation -0.5 give 1.5. Deeper contacts stop
            // at 0. Colliders already measured directly are left out.
            if (std::none_of(gather.found.begin(), gather.found.end(), [&](const auto& f) { return f.first == proxy; }))
                out.push_back({proxy->collider, std::max(0.0f, radius + entry.second)});
        }
    }
    // The depth map has no defined iteration order, so sorting by distance and then serial is what
    // makes the result repeatable.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const Overlap& x, const Overlap& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.collider->Serial() < y.collider->Serial();
    });
}

}  // namespace engine
