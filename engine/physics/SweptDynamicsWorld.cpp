/*
 * Runs the steps of Bullet's discrete world that predict, sweep and move bodies, reusing per-body
 * results while their inputs stay bit-for-bit equal. Damping and a first prediction come from
 * predictUnconstraintMotion; createPredictiveContacts sweeps fast bodies and adds contacts ahead
 * of them; integrateTransforms predicts again with the velocities of that moment, sweeps once more
 * and moves each body. These stages share PredictTransform, SweepsOver and SweepMove, and the
 * memos behind MemoOf. A memo is used only if every input of the stored result matches, so a new
 * input to a calculation must also join its comparison.
 */
#include "engine/physics/SweptDynamicsWorld.h"

#include <LinearMath/btTransformUtil.h>

#include <bit>
#include <cmath>

namespace engine::physics_world {
namespace {

// Comparing bits is stricter than comparing values: 0.0 and -0.0 count as different, so a stored
// result is reused only for identical input. The cast compiles only while btScalar is 32 bits
// wide.
uint32_t Bits(btScalar value) {
    return std::bit_cast<uint32_t>(value);
}

bool SameBits(const btVector3& a, const btVector3& b) {
    return Bits(a.x()) == Bits(b.x()) && Bits(a.y()) == Bits(b.y()) && Bits(a.z()) == Bits(b.z());
}

bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}

/// The library's sweep result of a moving body: the nearest hit, ignoring the body itself, objects it does not
/// collide with or that give no response, and hits the body moves away from.
class NotMeSweepResult final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    NotMeSweepResult(btCollisionObject& me, const btVector3& from, const btVector3& to, btOverlappingPairCache& pairs,
                     btDispatcher& dispatcher, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          me_(me),
          pairs_(pairs),
          dispatcher_(dispatcher),
          allowedPenetration_(allowedPenetration) {}

    // A rejected hit returns 1 without touching m_closestHitFraction, so it cannot hide a farther
    // hit that counts.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == &me_) return 1.0f;
        if (!result.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        const btVector3 relativeVelocity = (m_convexToWorld - m_convexFromWorld) - btVector3(0, 0, 0);
        // This velocity is the displacement of the whole sweep. Moving (0, -2, 0) onto a floor
        // with normal (0, 1, 0) gives -2 and is kept when the allowed penetration is 0; sliding
        // along the floor gives 0 and is ignored.
        if (result.m_hitNormalLocal.dot(relativeVelocity) >= -allowedPenetration_) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    // The group and mask test comes before the pair cache's own filter, which is asked only if one
    // is installed. The dispatcher has the last word, because a pair that collides without
    // response must not stop the body.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == &me_) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (pairs_.getOverlapFilterCallback() && !pairs_.needsBroadphaseCollision(proxy, me_.getBroadphaseHandle()))
            return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return dispatcher_.needsCollision(&me_, other) && dispatcher_.needsResponse(&me_, other);
    }

private:
    // These are borrowed references, so a result must not outlive the sweep's body and world.
    btCollisionObject& me_;
    btOverlappingPairCache& pairs_;
    btDispatcher& dispatcher_;
    btScalar allowedPenetration_;
};

/// The library's walk callback of a convex sweep: each object whose box the swept shape may cross is swept against.
class SweepWalk final : public btBroadphaseRayCallback {
public:
    SweepWalk(const btConvexShape& shape, const btTransform& from, const btTransform& to,
              btCollisionWorld::ConvexResultCallback& result)
        : shape_(shape), from_(from), to_(to), result_(result) {
        const btVector3 motion = to.getOrigin() - from.getOrigin();
        // Normalizing a zero motion would divide by zero, so a body that barely moves gets a zero
        // direction and a ray of length 0.
        const btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            // For a motion of (0, -4, 0) the direction is (0, -1, 0), the inverse is -1 on y and
            // BT_LARGE_FLOAT on x and z, only the y sign is set, and m_lambda_max becomes 4.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        m_lambda_max = dir.dot(motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0. WalkRay does not look at the returned
        // value, so this test spares the remaining leaves their shape sweep rather than ending the
        // walk.
        if (result_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (result_.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::objectQuerySingle(&shape_, from_, to_, object, object->getCollisionShape(),
                                                object->getWorldTransform(), result_, 0.0f);
        return true;
    }

private:
    // The shape and both poses are held by reference and must stay alive until the walk ends.
    const btConvexShape& shape_;
    const btTransform& from_;
    const btTransform& to_;
    btCollisionWorld::ConvexResultCallback& result_;
};

/// The sweep result of `body` moving to `predicted`, with the library's settings.
NotMeSweepResult SweepResultOf(btCollisionWorld& world, btCollisionObject& body, const btTransform& predicted) {
    return NotMeSweepResult(body, body.getWorldTransform().getOrigin(), predicted.getOrigin(),
                            *world.getBroadphase()->getOverlappingPairCache(), *world.getDispatcher(),
                            world.getDispatchInfo().m_allowedCcdPenetration);
}

}  // namespace

// The memo has to go with the body, since a later body may get the same address and would inherit
// its results. The last-used pair is cleared too, because its pointer may lead into the erased
// entry.
void SweptDynamicsWorld::removeRigidBody(btRigidBody* body) {
    memos_.erase(body);
    lastBody_ = nullptr;
    lastMemo_ = nullptr;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// Successive calls often concern the same body, so the last one found is remembered and the map
// lookup skipped. An unknown body gets a new memo on first use.
SweptDynamicsWorld::BodyMemo& SweptDynamicsWorld::MemoOf(const btRigidBody& body) {
    if (&body != lastBody_) {
        lastBody_ = &body;
        lastMemo_ = &memos_[&body];  // map nodes stay put until erased
    }
    return *lastMemo_;
}

// Contacts of the previous call are released first. The bodies that may need a sweep are then
// gathered in a list; the others only get their hit fraction reset, which CreatePredictiveContacts
// does itself for the listed ones.
void SweptDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    sweeping_.clear();
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (continuous && body->getCcdSquareMotionThreshold() != 0.0f)
            sweeping_.push_back(body);
        else
            body->setHitFraction(1.0f);
    }
    for (btRigidBody* body : sweeping_) CreatePredictiveContacts(*body, timeStep);
}

void SweptDynamicsWorld::SweepBody(btRigidBody& body, const btSphereShape& sphere, const btTransform& to,
                                   ConvexResultCallback& result) {
    const btTransform& from = body.getWorldTransform();
    BodyMemo& memo = MemoOf(body);
    const uint32_t radius = Bits(sphere.getRadius());
    // Origins are not compared, because the bounds are taken around the origin with no linear
    // motion; a body that only travels keeps its stored bounds.
    if (!memo.swept || memo.sweptRadius != radius || !SameBits(memo.sweptFrom, from.getBasis()) ||
        !SameBits(memo.sweptTo, to.getBasis())) {
        // The swept shape's bounds grown by the turn between the two poses, as the library's convexSweepTest
        // computes them.
        btVector3 linear, angular;
        // Only the angular part is used below; the travel itself is covered by the ray from one
        // origin to the other.
        btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
        btTransform rotation;
        rotation.setIdentity();
        rotation.setRotation(from.getRotation());
        sphere.calculateTemporalAabb(rotation, btVector3(0, 0, 0), angular, 1.0f, memo.sweptMin, memo.sweptMax);
        memo.swept = true;
        memo.sweptFrom = from.getBasis();
        memo.sweptTo = to.getBasis();
        memo.sweptRadius = radius;
    }
    SweepWalk walk(sphere, from, to, result);
    getBroadphase()->rayTest(from.getOrigin(), to.getOrigin(), walk, memo.sweptMin, memo.sweptMax);
}

// Both sides are squared lengths: with a squared threshold of 0.25, a move of 1 is swept and a
// move of 0.4 (0.16) is not. A threshold of 0 turns sweeping off for the body.
bool SweptDynamicsWorld::SweepsOver(const btRigidBody& body, const btTransform& predicted) const {
    const btScalar squareMotion = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
    return getDispatchInfo().m_useContinuous && body.getCcdSquareMotionThreshold() != btScalar(0) &&
           body.getCcdSquareMotionThreshold() < squareMotion && body.getCollisionShape()->isConvex();
}

void SweptDynamicsWorld::SweepMove(btRigidBody& body, const btTransform& predicted, ConvexResultCallback& result) {
    const btSphereShape sphere(body.getCcdSweptSphereRadius());
    // The result filters with its own group and mask, so it needs the body's values before the
    // walk starts.
    result.m_collisionFilterGroup = body.getBroadphaseProxy()->m_collisionFilterGroup;
    result.m_collisionFilterMask = body.getBroadphaseProxy()->m_collisionFilterMask;
    btTransform to = predicted;
    // The sphere is swept without turning: the end pose takes the current basis, so only the
    // predicted origin matters.
    to.setBasis(body.getWorldTransform().getBasis());
    SweepBody(body, sphere, to, result);
}

// Adds at most one contact, with the nearest object in the body's path, so that the solver can
// slow the body before it gets there.
void SweptDynamicsWorld::CreatePredictiveContacts(btRigidBody& body, btScalar timeStep) {
    body.setHitFraction(1.0f);
    if (!body.isActive() || body.isStaticOrKinematicObject()) return;
    btTransform predicted;
    PredictTransform(body, timeStep, predicted);
    if (!SweepsOver(body, predicted)) return;
    NotMeSweepResult result = SweepResultOf(*this, body, predicted);
    SweepMove(body, predicted, result);
    if (!result.hasHit() || !(result.m_closestHitFraction < 1.0f)) return;

    const btVector3 distVec =
        (predicted.getOrigin() - body.getWorldTransform().getOrigin()) * result.m_closestHitFraction;
    // Measures the travel to the hit along the direction into the surface. A motion of (0, -2, 0)
    // hitting at fraction 0.5 with normal (0, 1, 0) gives distVec (0, -1, 0) and a distance of 1;
    // being positive, it is a gap still to close.
    const btScalar distance = distVec.dot(-result.m_hitNormalWorld);
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, result.m_hitCollisionObject);
    m_predictiveManifolds.push_back(manifold);
    // This is where the body's origin will be at the hit, not a point on the other object's
    // surface. It pairs with the zero local point on the body, so both ends refer to the swept
    // centre.
    const btVector3 worldPointB = body.getWorldTransform().getOrigin() + distVec;
    const btVector3 localPointB = result.m_hitCollisionObject->getWorldTransform().inverse() * worldPointB;
    const btManifoldPoint point(btVector3(0, 0, 0), localPointB, result.m_hitNormalWorld, distance);
    // The true marks the point as predictive, since its distance may lie well beyond the
    // manifold's breaking threshold.
    const int index = manifold->addManifoldPoint(point, true);
    btManifoldPoint& pt = manifold->getContactPoint(index);
    // Without restitution the body cannot bounce off something it has not reached yet.
    pt.m_combinedRestitution = 0;
    pt.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, result.m_hitCollisionObject);
    pt.m_positionWorldOnA = body.getWorldTransform().getOrigin();
    pt.m_positionWorldOnB = worldPointB;
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (m_applySpeculativeContactRestitution) {  // not used by us; the library's own path
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) IntegrateTransform(*m_nonStaticRigidBodies[i], timeStep);
}

void SweptDynamicsWorld::IntegrateTransform(btRigidBody& body, btScalar timeStep) {
    body.setHitFraction(1.0f);
    if (!body.isActive() || body.isStaticOrKinematicObject()) return;
    btTransform predicted;
    PredictTransform(body, timeStep, predicted);
    if (SweepsOver(body, predicted)) {
        // Motion clamping: a fast body stops where its sweep first meets something it collides with.
        NotMeSweepResult result = SweepResultOf(*this, body, predicted);
        SweepMove(body, predicted, result);
        if (result.hasHit() && result.m_closestHitFraction < 1.0f) {
            body.setHitFraction(result.m_closestHitFraction);
            // The whole prediction is repeated with a shorter step, so the rotation is cut as
            // well: a hit at 0.5 in a step of 1/60 s moves the body by 1/120 s. The fraction must
            // be read here before the next line clears it.
            PredictTransform(body, timeStep * body.getHitFraction(), predicted);
            body.setHitFraction(0.0f);
        }
    }
    body.proceedToTransform(predicted);
}

// Keeps recent powers in a small table, since bodies tend to share damping values and the step.
// Damping 0.05 over 1/60 s gives 0.95^(1/60), about 0.99915; damping 0 gives exactly 1. The used
// flag keeps an unfilled slot from matching.
btScalar SweptDynamicsWorld::DampingFactor(btScalar damping, btScalar timeStep) {
    const uint32_t d = Bits(damping), t = Bits(timeStep);
    for (const DampingEntry& e : damping_)
        if (e.used && e.damping == d && e.timeStep == t) return e.factor;
    // On a miss the slots are overwritten in turn, so the oldest entry goes first.
    DampingEntry& e = damping_[nextDamping_];
    nextDamping_ = (nextDamping_ + 1) % damping_.size();
    e = {d, t, std::pow(btScalar(1) - damping, timeStep), true};
    return e.factor;
}

// The turned basis depends only on the current basis, the angular velocity and the step, so it is
// stored; the origin is worked out anew because the linear velocity may have changed. The output
// must not be the body's own world transform, which is read again after the prediction is written.
void SweptDynamicsWorld::PredictTransform(btRigidBody& body, btScalar timeStep, btTransform& predicted) {
    const btTransform& now = body.getWorldTransform();
    const btVector3& w = body.getAngularVelocity();
    BodyMemo& memo = MemoOf(body);
    if (memo.turn && memo.turnStep == Bits(timeStep) && SameBits(memo.turnAngular, w) &&
        SameBits(memo.turnFrom, now.getBasis())) {
        predicted.setOrigin(now.getOrigin() + body.getLinearVelocity() * timeStep);
        predicted.setBasis(memo.turned);
        return;
    }
    body.predictIntegratedTransform(timeStep, predicted);
    memo.turn = true;
    memo.turnFrom = now.getBasis();
    memo.turnAngular = w;
    memo.turnStep = Bits(timeStep);
    memo.turned = predicted.getBasis();
}

void SweptDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Our bodies use no additional damping, so damping is the two powers of the library's applyDamping.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        const btScalar linear = DampingFactor(body->getLinearDamping(), timeStep);
        const btScalar angular = DampingFactor(body->getAngularDamping(), timeStep);
        // A factor of exactly 1 would change nothing, so undamped bodies skip the write.
        if (linear != btScalar(1)) body->setLinearVelocity(body->getLinearVelocity() * linear);
        if (angular != btScalar(1)) body->setAngularVelocity(body->getAngularVelocity() * angular);
        // The prediction goes straight into the interpolation pose and uses the damped velocities,
        // so damping has to come first.
        PredictTransform(*body, timeStep, body->getInterpolationWorldTransform());
    }
}

void SweptDynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            SaveKinematicState(*body, timeStep);
    }
}

void SweptDynamicsWorld::SaveKinematicState(btRigidBody& body, btScalar timeStep) {
    // A motion state can supply a new pose inside the library's call, and a zero step has no
    // velocity to derive, so both cases go to the library unchanged.
    if (timeStep == btScalar(0) || body.getMotionState()) {
        body.saveKinematicState(timeStep);
        return;
    }
    const btTransform& now = body.getWorldTransform();
    const btTransform& before = body.getInterpolationWorldTransform();
    const bool still = SameBits(now.getOrigin(), before.getOrigin()) && SameBits(now.getBasis(), before.getBasis());
    BodyMemo& memo = MemoOf(body);
    // The first still step runs the library's calculation and stores its angular velocity; the
    // following ones reuse it while basis and step stay the same.
    if (still && memo.resting && memo.restStep == Bits(timeStep) && SameBits(memo.restBasis, now.getBasis())) {
        // The library's velocities of an unchanged pose: (p - p) / dt is zero, the angular one depends on the basis
        // and the step only.
        const btVector3 zero(0, 0, 0);
        // The interpolation velocities are set along with the real ones, as the library's call
        // would leave them.
        body.setLinearVelocity(zero);
        body.setAngularVelocity(memo.restAngular);
        body.setInterpolationLinearVelocity(zero);
        body.setInterpolationAngularVelocity(memo.restAngular);
        return;
    }
    body.saveKinematicState(timeStep);
    // A moving step clears the flag, so the next still step calculates afresh.
    memo.resting = still;
    if (still) {
        memo.restBasis = now.getBasis();
        memo.restStep = Bits(timeStep);
        memo.restAngular = body.getAngularVelocity();
    }
}

}  // namespace engine::physics_world
