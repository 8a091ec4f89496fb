/*
 * Gathers the rigid bodies and colliders below its object once at start, then switches the two
 * lists between simulated and animated. EnableRagdoll and DisableRagdoll drive both lists with one
 * flag, so bodies and colliders change together. Objects added below the root after the start are
 * not in the lists and keep their own state.
 */
#include "game/cover/RagdollHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RagdollHandler::OnStart() {
    rigidBodies.clear();
    for (engine::Rigidbody* body : Object().GetComponentsInChildren<engine::Rigidbody>(true)) {
        rigidBodies.emplace_back(body);
    }
    colliders.clear();
    for (engine::Collider* c : Object().GetComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(c);
}

void RagdollHandler::EnableRagdoll() {
    EnableDisableRigidBody(true);
    EnableDisableCollider(true);
}

void RagdollHandler::DisableRagdoll() {
    EnableDisableRigidBody(false);
    EnableDisableCollider(false);
}

void RagdollHandler::EnableDisableRigidBody(bool enable) {
    for (const auto& body : rigidBodies) {
        // The flag is inverted: enabling the ragdoll means isKinematic = false, so physics moves
        // the body. Empty references are skipped.
        if (body) body->isKinematic = !enable;
    }
}

void RagdollHandler::EnableDisableCollider(bool enable) {
    for (const auto& c : colliders) {
        if (c) c->SetEnabled(enable);
    }
}

void RagdollHandler::ApplyStartActions() {
    // Without actionsOnStart the call changes nothing, whatever enableOnStart holds.
    if (!actionsOnStart) return;
    EnableDisableRigidBody(enableOnStart);
    EnableDisableCollider(enableOnStart);
}

REFLECT_COMPONENT(RagdollHandler, FIELDS(rigidBodies, colliders, actionsOnStart, enableOnStart),
                  OPERATIONS(EnableRagdoll, DisableRagdoll, EnableDisableRigidBody, EnableDisableCollider,
                             ApplyStartActions));

}  // namespace game
