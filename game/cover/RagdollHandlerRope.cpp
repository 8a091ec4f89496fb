/*
 * Collects the rigid bodies and colliders below its object at start and lets one private switch
 * set both lists from a single flag. The public enable and disable calls are thin wrappers around
 * that switch, so they act on the lists as the start left them.
 */
#include "game/cover/RagdollHandlerRope.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RagdollHandlerRope::OnStart() {
    rigidBodies.clear();
    for (engine::Rigidbody* body : Object().GetComponentsInChildren<engine::Rigidbody>(true)) {
        rigidBodies.emplace_back(body);
    }
    colliders.clear();
    for (engine::Collider* c : Object().GetComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(c);
}

void RagdollHandlerRope::Switch(bool ragdoll) {
    for (const auto& body : rigidBodies) {
        // A kinematic body ignores forces, so the flag is inverted here.
        if (body) body->isKinematic = !ragdoll;
    }
    for (const auto& c : colliders) {
        if (c) c->SetEnabled(ragdoll);
    }
}

REFLECT_COMPONENT(RagdollHandlerRope, FIELDS(rigidBodies, colliders, actionsOnStart, enableOnStart),
                  OPERATIONS(EnableRagdoll, DisableRagdoll));

}  // namespace game
