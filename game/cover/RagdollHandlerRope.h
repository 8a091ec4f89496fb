#pragma once
// RagdollHandlerRope: the ragdoll switch of the jumping-rope characters, as RagdollHandler: when it starts it
// collects every rigid body and collider below its object; EnableRagdoll makes the bodies dynamic and the colliders
// active, DisableRagdoll the reverse. `actionsOnStart` and `enableOnStart` are carried; nothing applies them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class RagdollHandlerRope final : public engine::Component {
    SOAK_COMPONENT(RagdollHandlerRope)
public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidBodies;
    std::vector<engine::Ref<engine::Collider>> colliders;
    bool actionsOnStart = false;
    bool enableOnStart = false;

    void EnableRagdoll() { Switch(true); }
    void DisableRagdoll() { Switch(false); }

protected:
    void OnStart() override;

private:
    void Switch(bool ragdoll);
};

}  // namespace game
