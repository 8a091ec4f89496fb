#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/SolidGapAlgorithm.h"

namespace engine::physics_world {

namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

/// The point of a shape's core (the shape without its margin) nearest to `p`, for the cores simple enough to answer
/// in closed form: a sphere's centre, a capsule's segment, a box's shrunk box. False for any other shape.
bool NearestCorePoint(const btConvexShape& shape, const btTransform& t, const btVector3& p, btVector3& nearest) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: nearest = t.getOrigin(); return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 axis = t.getBasis().getColumn(capsule.getUpAxis());
            const btScalar half = capsule.getHalfHeight();
            const btScalar along = btClamped((p - t.getOrigin()).dot(axis), -half, half);
            nearest = t.getOrigin() + axis * along;
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            const btVector3 local = t.invXform(p);
            nearest = t(btVector3(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                                  btClamped(local.z(), -half.z(), half.z())));
            return true;
        }
        default: return false;
    }
}

/// The separation of a sphere (`a`) and a shape with a closed-form core (`b`), with the normal from B towards A and
/// the deepest point on B's surface; false when `b`'s core has no closed form. Shots are spheres, so this answers
/// nearly every trigger pair of a fight without the iterative distance solver.
bool SphereSeparation(const btSphereShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                      btScalar& separation, btVector3& normal, btVector3& pointOnB) {
    btVector3 onCore;
    if (!NearestCorePoint(b, tb, ta.getOrigin(), onCore)) return false;
    const btVector3 offset = ta.getOrigin() - onCore;
    const btScalar distance = offset.length();
    separation = distance - (a.getMargin() + b.getMargin());
    normal = distance > SIMD_EPSILON ? offset / distance : btVector3(0, 1, 0);
    pointOnB = onCore + normal * b.getMargin();
    return true;
}

/// A capsule's core: the segment between the centres of its caps.
struct Segment {
    btVector3 from, to;
};

Segment CoreSegment(const btCapsuleShape& capsule, const btTransform& t) {
    const btVector3 half = t.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {t.getOrigin() - half, t.getOrigin() + half};
}

/// The nearest points of two segments (on `a` and on `b`).
void NearestSegmentPoints(const Segment& a, const Segment& b, btVector3& onA, btVector3& onB) {
    const btVector3 d1 = a.to - a.from;
    const btVector3 d2 = b.to - b.from;
    const btVector3 r = a.from - b.from;
    const btScalar l1 = d1.length2();
    const btScalar l2 = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (l1 <= SIMD_EPSILON && l2 <= SIMD_EPSILON) {
        // Both are points.
    } else if (l1 <= SIMD_EPSILON) {
        t = btClamped(f / l2, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (l2 <= SIMD_EPSILON) {
            s = btClamped(-c / l1, btScalar(0), btScalar(1));
        } else {
            const btScalar bd = d1.dot(d2);
            const btScalar denom = l1 * l2 - bd * bd;
            s = denom > SIMD_EPSILON ? btClamped((bd * f - c * l2) / denom, btScalar(0), btScalar(1)) : 0;
            t = (bd * s + f) / l2;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / l1, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((bd - c) / l1, btScalar(0), btScalar(1));
            }
        }
    }
    onA = a.from + d1 * s;
    onB = b.from + d2 * t;
}

/// Reports one contact point, as deep as the overlap is at least, when two convex shapes overlap.
class TriggerOverlapAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                            const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(ci, a, b) {}
    ~TriggerOverlapAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
        const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        if (ClosedFormOverlap(*shapeA, ta, *shapeB, tb, a, b, result)) return;
        btGjkEpaSolver2::sResults r;
        const btVector3 guess = tb.getOrigin() - ta.getOrigin();
        const btScalar margins = shapeA->getMargin() + shapeB->getMargin();
        // Distance between the shapes' cores; the margins round them out as the narrowphase does.
        btScalar separation = -margins;
        btVector3 normal(0, 1, 0), pointOnB = tb.getOrigin();
        if (btGjkEpaSolver2::Distance(shapeA, ta, shapeB, tb, guess, r)) {
            separation = r.distance - margins;
            if (separation >= 0) return;
            if (r.distance > SIMD_EPSILON) normal = -r.normal;  // from B towards A
            pointOnB = r.witnesses[1] + normal * shapeB->getMargin();
        } else if (r.status != btGjkEpaSolver2::sResults::Penetrating) {
            return;  // GJK failed: no verdict, like a failed narrowphase
        }
        Report(a, b, result, normal, pointOnB, separation);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_) out.push_back(manifold_);
    }

private:
    /// Answers a pair with a sphere on either side, or of two capsules, in closed form; false when the pair needs the
    /// distance solver.
    bool ClosedFormOverlap(const btConvexShape& shapeA, const btTransform& ta, const btConvexShape& shapeB,
                           const btTransform& tb, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                           btManifoldResult* result) {
        btScalar separation = 0;
        btVector3 normal, pointOnB;
        if (shapeA.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            if (!SphereSeparation(static_cast<const btSphereShape&>(shapeA), ta, shapeB, tb, separation, normal,
                                  pointOnB))
                return false;
        } else if (shapeB.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            btVector3 pointOnA;
            if (!SphereSeparation(static_cast<const btSphereShape&>(shapeB), tb, shapeA, ta, separation, normal,
                                  pointOnA))
                return false;
            // Measured from A towards the sphere: turn it round so that the normal runs from B towards A again.
            normal = -normal;
            pointOnB = tb.getOrigin() + normal * shapeB.getMargin();
        } else if (shapeA.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
                   shapeB.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            btVector3 onA, onB;
            NearestSegmentPoints(CoreSegment(static_cast<const btCapsuleShape&>(shapeA), ta),
                                 CoreSegment(static_cast<const btCapsuleShape&>(shapeB), tb), onA, onB);
            const btVector3 offset = onA - onB;
            const btScalar distance = offset.length();
            separation = distance - (shapeA.getMargin() + shapeB.getMargin());
            normal = distance > SIMD_EPSILON ? offset / distance : btVector3(0, 1, 0);
            pointOnB = onB + normal * shapeB.getMargin();
        } else {
            return false;
        }
        if (separation < 0) Report(a, b, result, normal, pointOnB, separation);
        return true;
    }

    void Report(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, btManifoldResult* result,
                const btVector3& normal, const btVector3& pointOnB, btScalar separation) {
        if (!manifold_) manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        result->setPersistentManifold(manifold_);
        result->addContactPoint(normal, pointOnB, std::min(separation, btScalar(-1e-4)));
    }

    btPersistentManifold* manifold_ = nullptr;
};

/// Chooses the distance test for a trigger pair and the configured algorithm otherwise. Stateless: it looks the
/// configured function up through the dispatcher, so one instance serves every world.
struct TriggerAwareCreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        if (!IsTrigger(a) && !IsTrigger(b)) {
            auto& config = *static_cast<btCollisionDispatcher*>(ci.m_dispatcher1)->getCollisionConfiguration();
            if (btCollisionAlgorithm* gapChecked = CreateSolidGapAlgorithm(ci, a, b, config)) return gapChecked;
            return config
                .getCollisionAlgorithmCreateFunc(a->getCollisionShape()->getShapeType(),
                                                 b->getCollisionShape()->getShapeType())
                ->CreateCollisionAlgorithm(ci, a, b);
        }
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(ci, a, b);
    }
};

}  // namespace

void UseTriggerOverlapTests(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    static TriggerAwareCreateFunc func;
    for (int i = 0; i < CONCAVE_SHAPES_START_HERE; ++i)
        for (int j = 0; j < CONCAVE_SHAPES_START_HERE; ++j)
            if (config.getCollisionAlgorithmCreateFunc(i, j)) dispatcher.registerCollisionCreateFunc(i, j, &func);
}

}  // namespace engine::physics_world
