#include "engine/physics/SweptDynamicsWorld.h"

namespace engine::physics_world {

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

}  // namespace engine::physics_world
