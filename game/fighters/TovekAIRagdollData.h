#pragma once
// TovekAIRagdollData: added by the fighter to every ragdoll collider's object when it first collects them; keeps
// the bone's local pose so that switching the ragdoll off can put the bone back.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class TovekAIRagdollData final : public engine::Component {
    SOAK_COMPONENT(TovekAIRagdollData)
public:
    engine::Vec3 originalPos = engine::math::Zero();   ///< Local position when collected.
    engine::Quat originalRot{1.0f, 0.0f, 0.0f, 0.0f};  ///< Local rotation when collected.
};

}  // namespace game
