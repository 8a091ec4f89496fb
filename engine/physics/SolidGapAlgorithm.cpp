#include "engine/physics/SolidGapAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics_world {

namespace {

/// Room left for rounding: the bound must clear the breaking threshold by this much before a step is skipped.
constexpr btScalar kSkipTolerance = 0.005f;

bool IsRound(int type) {
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// A sphere's or capsule's core (a point or a segment) in the box's frame, and the radius around it. The radius is
/// never smaller than the margin the distance solver rounds the core out with.
struct RoundCore {
    btVector3 from, to;
    btScalar radius = 0;
};

RoundCore CoreInFrame(const btConvexShape& shape, const btTransform& t, const btTransform& frame) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const auto& sphere = static_cast<const btSphereShape&>(shape);
        const btVector3 centre = frame.invXform(t.getOrigin());
        return {centre, centre, std::max(sphere.getRadius(), sphere.getMargin())};
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btVector3 half = t.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {frame.invXform(t.getOrigin() - half), frame.invXform(t.getOrigin() + half),
            std::max(capsule.getRadius(), capsule.getMargin())};
}

/// A lower bound of the distance between a round shape and a box: the distance between the core's bounds in the
/// box's frame and the box's core, less both margins. Negative when they may touch.
btScalar DistanceLowerBound(const btConvexShape& round, const btTransform& roundT, const btBoxShape& box,
                            const btTransform& boxT) {
    const RoundCore core = CoreInFrame(round, roundT, boxT);
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    btScalar gap2 = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar lo = std::min(core.from[axis], core.to[axis]);
        const btScalar hi = std::max(core.from[axis], core.to[axis]);
        const btScalar gap = std::max({btScalar(0), lo - half[axis], -half[axis] - hi});
        gap2 += gap * gap;
    }
    return btSqrt(gap2) - core.radius - box.getMargin();
}

/// The library's convex-convex algorithm, which first looks whether the pair is plainly apart.
class SolidGapAlgorithm final : public btConvexConvexAlgorithm {
public:
    SolidGapAlgorithm(const btConvexConvexAlgorithm::CreateFunc& f, const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btConvexConvexAlgorithm(ci.m_manifold, ci, a, b, f.m_pdSolver, f.m_numPerturbationIterations,
                                  f.m_minimumPointsPerturbationThreshold),
          perturbs_(f.m_numPerturbationIterations > 0) {}

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        if (PlainlyApart(a, b)) {
            // All the full test would have left behind: the result points at the (still empty) manifold.
            result->setPersistentManifold(const_cast<btPersistentManifold*>(getManifold()));
            return;
        }
        btConvexConvexAlgorithm::processCollision(a, b, info, result);
    }

private:
    /// True when the full test cannot add a point: the manifold exists and is empty (nothing to refresh), and the
    /// shapes are further apart than any point it keeps. The first call always runs the full test (it makes the
    /// manifold), and so does any setup that probes rotated copies of the shapes.
    bool PlainlyApart(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
        const btPersistentManifold* manifold = getManifold();
        if (!manifold || manifold->getNumContacts() != 0 || perturbs_) return false;
        const auto* shapeA = static_cast<const btConvexShape*>(a->getCollisionShape());
        const auto* shapeB = static_cast<const btConvexShape*>(b->getCollisionShape());
        const bool boxFirst = shapeA->getShapeType() == BOX_SHAPE_PROXYTYPE;
        const btScalar bound =
            boxFirst ? DistanceLowerBound(*shapeB, b->getWorldTransform(), static_cast<const btBoxShape&>(*shapeA),
                                          a->getWorldTransform())
                     : DistanceLowerBound(*shapeA, a->getWorldTransform(), static_cast<const btBoxShape&>(*shapeB),
                                          b->getWorldTransform());
        return bound > manifold->getContactBreakingThreshold() + kSkipTolerance;
    }

    bool perturbs_;
};

}  // namespace

btCollisionAlgorithm* CreateSolidGapAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                              const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                              btCollisionConfiguration& config) {
    const int typeA = a->getCollisionShape()->getShapeType();
    const int typeB = b->getCollisionShape()->getShapeType();
    const bool roundAndBox =
        (IsRound(typeA) && typeB == BOX_SHAPE_PROXYTYPE) || (typeA == BOX_SHAPE_PROXYTYPE && IsRound(typeB));
    if (!roundAndBox) return nullptr;
    // Only where the configuration would have chosen its general convex-convex algorithm (hulls meet through it).
    auto* configured = config.getCollisionAlgorithmCreateFunc(typeA, typeB);
    if (configured != config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE))
        return nullptr;
    const auto& convex = static_cast<const btConvexConvexAlgorithm::CreateFunc&>(*configured);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SolidGapAlgorithm));
    return new (memory) SolidGapAlgorithm(convex, ci, a, b);
}

}  // namespace engine::physics_world
