/*
 * Moves its own object between two fixed local poses, one frame step at a time. StartTransition
 * rewinds the clock and arms the move; OnUpdate then calls ManageTransition until the blend is
 * complete. Both directions share one clock and one progress value, so a new decision replaces a
 * running move and begins at its own first pose, not at the pose reached so far.
 */
#include "game/waves/SmoothCamTransition.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/waves/Stone.h"

namespace game {

void SmoothCamTransition::OnWake() {
    if (!Instance) Instance = this;
    shouldTransit = false;
    transitionTime = 0.0f;
}

void SmoothCamTransition::StartTransition(int decision) {
    transitionTime = 0.0f;
    transitionDecision = decision;
    shouldTransit = true;
}

void SmoothCamTransition::OnUpdate() {
    if (shouldTransit) ManageTransition();
}

void SmoothCamTransition::Blend(engine::Vec3 fromPosition, engine::Vec3 toPosition, engine::Vec3 fromEuler,
                                engine::Vec3 toEuler) {
    GetTransform().SetLocalPosition(engine::math::Lerp(fromPosition, toPosition, t));
    GetTransform().SetLocalEulerAngles(engine::math::Lerp(fromEuler, toEuler, t));
}

void SmoothCamTransition::ManageTransition() {
    engine::Log::Info("--ManageTransition--{}{}", transitionDecision, engine::Time::TimeScale());
    transitionTime += engine::Time::DeltaTime();
    // The clamp makes the last step land exactly on the target pose. With a duration of 1 s, 0.25
    // s gives t = 0.25, so on the way to the store z = -2.86 + 0.25 * 0.96 = -2.62.
    t = engine::math::Clamp01(transitionTime / transitionDuration);
    if (transitionDecision == 1) {
        Blend(startPosition, endPosition, startRotation, endRotation);
        // The arrival steps below run once per move, because they end by clearing shouldTransit.
        if (t < 1.0f) return;
        ClearAllStones();
        engine::Log::Info("reached at down");
        transitionDecision = 0;
        engine::Time::SetTimeScale(0.0f);
        shouldTransit = false;
    } else if (transitionDecision == 2) {
        Blend(endPosition, startPosition, endRotation, startRotation);
        if (t < 1.0f) return;
        engine::Time::SetTimeScale(1.0f);
        engine::Log::Info("reached at up");
        transitionDecision = 0;
        shouldTransit = false;
    }
}

void SmoothCamTransition::ClearAllStones() {
    for (Stone* stone : GetEngine().FindObjectsOfType<Stone>()) engine::Destroy(stone->Object());
}

REFLECT_COMPONENT(SmoothCamTransition,
                  FIELDS(startPosition, endPosition, startRotation, endRotation, transitionDuration),
                  RULES(Above(transitionDuration, 0)), OPERATIONS(StartTransition, ManageTransition, ClearAllStones));

}  // namespace game
