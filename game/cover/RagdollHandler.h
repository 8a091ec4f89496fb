#pragma once
// RagdollHandler: switches a character's ragdoll bodies and colliders. When it starts it collects every rigid body
// and collider below its object (replacing the lists set in the editor), so it belongs on the ragdoll's root bone,
// not on the character root that carries the character's own body and collider.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class RagdollHandler final : public engine::Component {
    SOAK_COMPONENT(RagdollHandler)
public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodies;
    std::vector<engine::Ref<engine::Collider>> colliders;
    /// Carried for ApplyStartActions (which nothing calls at start): switch the ragdoll to `enableOnStart`.
    bool actionsOnStart = false;
    bool enableOnStart = false;

    /// Bodies dynamic and colliders on.
    void EnableRagdoll();
    /// Bodies kinematic and colliders off.
    void DisableRagdoll();
    /// False makes every body kinematic, true non-kinematic.
    void EnableDisableRigidBody(bool enable);
    void EnableDisableCollider(bool enable);
    /// With `actionsOnStart`, both switches to `enableOnStart`.
    void ApplyStartActions();

protected:
    void OnStart() override;
};

}  // namespace game
