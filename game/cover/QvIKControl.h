#pragma once
// QvIKControl: pins a character's hands to props and points its look at a goal in the animator's IK pass (see
// HandIK.h). The animator is found among its children when it starts; without one the pass does nothing.
// ResetLookAtWeight puts back the editor's `orignalLookAtWeight`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/cover/HandIK.h"

namespace game {

class QvIKControl final : public engine::Component {
    SOAK_COMPONENT(QvIKControl)
public:
    engine::Ref<engine::Animator> _animator;
    bool ikActive = true;
    bool usingRightHandIk = false;
    CommonIKStr rightHandObj;
    bool usingLeftHandIk = false;
    CommonIKStr leftHandObj;
    bool usingLookIk = false;
    engine::Ref<engine::Transform> lookObj;
    engine::Vec3 lookObjOffset{0.0f};
    float lookAtWeight = 1.0f;
    float orignalLookAtWeight = 1.0f;
    bool usingRightHandFingers = false;
    HandFingersStr rightHandFingers;
    bool usingLeftHandFingers = false;
    HandFingersStr leftHandFingers;

    void SetLookAtWeight(float weight) { lookAtWeight = weight; }
    void ResetLookAtWeight() { lookAtWeight = orignalLookAtWeight; }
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
