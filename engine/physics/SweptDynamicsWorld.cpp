#include "engine/physics/SweptDynamicsWorld.h"

#include <bit>
#include <cmath>

namespace engine::physics_world {
namespace {

uint32_t Bits(btScalar value) {
    return std::bit_cast<uint32_t>(value);
}

std::array<uint32_t, 9> BasisBits(const btMatrix3x3& basis) {
    std::array<uint32_t, 9> bits{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) bits[static_cast<size_t>(row * 3 + col)] = Bits(basis[row][col]);
    return bits;
}

bool SameBits(const btVector3& a, const btVector3& b) {
    return Bits(a.x()) == Bits(b.x()) && Bits(a.y()) == Bits(b.y()) && Bits(a.z()) == Bits(b.z());
}

}  // namespace

void SweptDynamicsWorld::removeRigidBody(btRigidBody* body) {
    resting_.erase(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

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
    if (!sweeping_.empty())
        createPredictiveContactsInternal(sweeping_.data(), static_cast<int>(sweeping_.size()), timeStep);
}

btScalar SweptDynamicsWorld::DampingFactor(btScalar damping, btScalar timeStep) {
    const uint32_t d = Bits(damping), t = Bits(timeStep);
    for (const DampingEntry& e : damping_)
        if (e.used && e.damping == d && e.timeStep == t) return e.factor;
    DampingEntry& e = damping_[nextDamping_];
    nextDamping_ = (nextDamping_ + 1) % damping_.size();
    e = {d, t, std::pow(btScalar(1) - damping, timeStep), true};
    return e.factor;
}

void SweptDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Our bodies use no additional damping, so damping is the two powers of the library's applyDamping.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        const btScalar linear = DampingFactor(body->getLinearDamping(), timeStep);
        const btScalar angular = DampingFactor(body->getAngularDamping(), timeStep);
        if (linear != btScalar(1)) body->setLinearVelocity(body->getLinearVelocity() * linear);
        if (angular != btScalar(1)) body->setAngularVelocity(body->getAngularVelocity() * angular);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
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
    if (timeStep == btScalar(0) || body.getMotionState()) {
        body.saveKinematicState(timeStep);
        return;
    }
    const btTransform& now = body.getWorldTransform();
    const btTransform& before = body.getInterpolationWorldTransform();
    const std::array<uint32_t, 9> basis = BasisBits(now.getBasis());
    const bool still = SameBits(now.getOrigin(), before.getOrigin()) && basis == BasisBits(before.getBasis());
    auto it = resting_.find(&body);
    if (still && it != resting_.end() && it->second.basis == basis && it->second.timeStep == Bits(timeStep)) {
        // The library's velocities of an unchanged pose: (p - p) / dt is zero, the angular one depends on the basis
        // and the step only.
        const btVector3 zero(0, 0, 0);
        body.setLinearVelocity(zero);
        body.setAngularVelocity(it->second.angular);
        body.setInterpolationLinearVelocity(zero);
        body.setInterpolationAngularVelocity(it->second.angular);
        return;
    }
    body.saveKinematicState(timeStep);
    if (still)
        resting_[&body] = {basis, Bits(timeStep), body.getAngularVelocity()};
    else if (it != resting_.end())
        resting_.erase(it);
}

}  // namespace engine::physics_world
