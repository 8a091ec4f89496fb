/*
 * Registers the joint with the physics system on enable and unregisters it through its proxy on
 * disable or destruction; a null proxy_ means there is nothing to unregister.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/content/Reflect.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

REFLECT_COMPONENT(CharacterJoint, FIELDS(connectedBody, anchor, axis, swingAxis, lowTwistLimit, highTwistLimit,
                                         swing1Limit, swing2Limit, enableCollision));

CharacterJoint::~CharacterJoint() {
    if (proxy_) proxy_->world->System().Unregister(*this);
}

void CharacterJoint::OnEnable() {
    GetEngine().Module<PhysicsSystem>().Register(*this);
}

void CharacterJoint::OnDisable() {
    if (proxy_) proxy_->world->System().Unregister(*this);
}

bool CharacterJoint::IsActive() const {
    if (!proxy_) return false;
    // Flush may change the joint's registration or constraint, so proxy_ is read again afterwards;
    // a proxy without a constraint counts as inactive.
    proxy_->world->Flush();
    return proxy_ && proxy_->constraint != nullptr;
}

}  // namespace engine
