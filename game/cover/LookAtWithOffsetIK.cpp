/*
 * Moves a remembered look point towards the target during the animator's IK pass and hands it to
 * the animator with the weights; since the point is kept between passes, easing continues from
 * where it last stood.
 */
#include "game/cover/LookAtWithOffsetIK.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void LookAtWithOffsetIK::OnAnimatorIK(int /*layerIndex*/) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    const engine::Transform* t = lookAtTarget.Get();
    if (!t) {
        a->SetLookAtWeight(0.0f);
        return;
    }
    const engine::Vec3 goal = t->Position() + positionOffset;
    if (smooth) {
        // At speed 5 a 0.02 s frame covers 0.1 of the remaining distance; from 0.2 s on the clamp
        // holds the step at 1, so the point cannot overshoot.
        const float step = std::clamp(smoothSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        currentLookPosition += (goal - currentLookPosition) * step;
    } else {
        currentLookPosition = goal;
    }
    a->SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
    a->SetLookAtPosition(currentLookPosition);
}

REFLECT_COMPONENT(LookAtWithOffsetIK,
                  FIELDS(animator, lookAtTarget, positionOffset, weight, bodyWeight, headWeight, eyesWeight,
                         clampWeight, smooth, smoothSpeed, currentLookPosition),
                  OPERATIONS(FaceLookAtCamera, StopLookAtCamera, SetLookAtWeight));

}  // namespace game
