#pragma once
// RopeIKControl: QvIKControl's twin on the jumping-rope characters: the same hand and look goals without the look
// offset, with the animator of its own object (taken when it starts).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/cover/HandIK.h"

namespace game {

class RopeIKControl final : public engine::Component {
    SOAK_COMPONENT(RopeIKControl)
public:
    engine::Ref<engine::Animator> _animator;
    bool ikActive = true;
    bool usingRightHandIk = false;
    CommonIKStr rightHandObj;
    bool usingLeftHandIk = false;
    CommonIKStr leftHandObj;
    bool usingLookIk = false;
    engine::Ref<engine::Transform> lookObj;
    float lookAtWeight = 1.0f;
    bool usingRightHandFingers = false;
    HandFingersStr rightHandFingers;
    bool usingLeftHandFingers = false;
    HandFingersStr leftHandFingers;

    void SetLookAtWeight(float weight) { lookAtWeight = weight; }
    void SetRightHandPositionWeight(float weight) { rightHandObj.positionWeight = weight; }
    void SetRightHandRotationWeight(float weight) { rightHandObj.rotationWeight = weight; }
    void SetLeftHandPositionWeight(float weight) { leftHandObj.positionWeight = weight; }
    void SetLeftHandRotationWeight(float weight) { leftHandObj.rotationWeight = weight; }
    engine::Transform* GetRightHandTransform() const { return rightHandObj.associatedObj.Get(); }
    engine::Transform* GetLeftHandTransform() const { return leftHandObj.associatedObj.Get(); }
    engine::Transform* GetLookTransform() const { return lookObj.Get(); }

protected:
    void OnStart() override;
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace game
