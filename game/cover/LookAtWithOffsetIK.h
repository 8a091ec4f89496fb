#pragma once
// LookAtWithOffsetIK: in the animator's IK pass, looks at a fixed target plus an offset, eased (with `smooth`) by
// clamp(smoothSpeed x dt) of the distance each pass, with the given weights. No target (or animator): look-at
// weight 0. As a face-look switch, facing sets `weight` to 1 and not facing to 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/cover/IFaceLookController.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class LookAtWithOffsetIK final : public engine::Component, public IFaceLookController {
    SOAK_COMPONENT(LookAtWithOffsetIK)
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> lookAtTarget;
    engine::Vec3 positionOffset{0.0f};
    float weight = 1.0f;
    float bodyWeight = 0.3f;
    float headWeight = 0.8f;
    float eyesWeight = 1.0f;
    float clampWeight = 0.5f;
    bool smooth = true;
    float smoothSpeed = 5.0f;
    engine::Vec3 currentLookPosition{0.0f};

    void FaceLookAtCamera() override { weight = 1.0f; }
    void StopLookAtCamera() override { weight = 0.0f; }
    void SetLookAtWeight(float value) { weight = value; }

protected:
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace game
