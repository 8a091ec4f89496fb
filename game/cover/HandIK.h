#pragma once
// The hand and look goals of the prop-holding characters (QvIKControl, RopeIKControl): the records set in the
// editor and the IK pass they share. With IK off the pass releases both hands and the look-at; otherwise the look
// goal (when used and set) gets `lookAtWeight` at its position plus the offset, and each used hand with a goal
// object follows that object's position and rotation with the record's weights. Finger records are data only.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

/// One IK goal: the object to reach and how strongly.
struct CommonIKStr {
    SOAK_RECORD(CommonIKStr)
    engine::Ref<engine::Transform> associatedObj;
    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;
};

/// The five fingers of a hand (carried; nothing drives them).
struct HandFingersStr {
    SOAK_RECORD(HandFingersStr)
    CommonIKStr thumb;
    CommonIKStr indexFinger;
    CommonIKStr middleFinger;
    CommonIKStr thirdFinger;
    CommonIKStr littleFinger;
};

/// What one IK pass of a hand controller sets.
struct HandIKPass {
    bool ikActive = true;
    bool usingRightHandIk = false;
    const CommonIKStr* rightHand = nullptr;
    bool usingLeftHandIk = false;
    const CommonIKStr* leftHand = nullptr;
    bool usingLookIk = false;
    const engine::Transform* look = nullptr;
    engine::Vec3 lookOffset{0.0f};
    float lookAtWeight = 1.0f;
};

void ApplyHandIK(engine::Animator& animator, const HandIKPass& pass);

}  // namespace game
