#pragma once
// The records and the enum of the hit behaviour: a hit reaction of the content, where a knock-out stands in its
// ragdoll sequence, and one bone's local pose kept for the blend from the ragdoll into the stand-up pose.

#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace game::TovekAISpace {

/// One hit reaction: the animator state played and how long the fighter reacts.
struct HitData {
    SOAK_RECORD(HitData)
    std::string animName;
    /// Seconds the reaction lasts. [>= 0]
    float duration = 0.0f;
};

/// The knock-out sequence: a plain hit, lying as a ragdoll, standing up, blending the bones into the stand-up pose.
enum class RagdollState { None = 0, Ragdoll = 1, StandingUp = 2, ResettingBones = 3 };
REFLECT_ENUM(RagdollState, None, Ragdoll, StandingUp, ResettingBones);

/// Local position and rotation of one bone.
struct BoneTransform {
    SOAK_RECORD(BoneTransform)
    engine::Vec3 Position{0.0f};
    engine::Quat Rotation = engine::math::Identity();
};

}  // namespace game::TovekAISpace
