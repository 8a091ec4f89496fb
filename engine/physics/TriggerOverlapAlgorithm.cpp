#include "engine/physics/TriggerOverlapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics_world {

namespace {

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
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
        btGjkEpaSolver2::sResults r;
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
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
        if (!manifold_) manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        result->setPersistentManifold(manifold_);
        result->addContactPoint(normal, pointOnB, std::min(separation, btScalar(-1e-4)));
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_) out.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

/// Chooses the distance test for a trigger pair and the configured algorithm otherwise. Stateless: it looks the
/// configured function up through the dispatcher, so one instance serves every world.
struct TriggerAwareCreateFunc final : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        if (!IsTrigger(a) && !IsTrigger(b)) {
            auto* dispatcher = static_cast<btCollisionDispatcher*>(ci.m_dispatcher1);
            return dispatcher->getCollisionConfiguration()
                ->getCollisionAlgorithmCreateFunc(a->getCollisionShape()->getShapeType(),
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
