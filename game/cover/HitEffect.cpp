/*
 * Shows a damage text for a hit and, when wanted, plays a short punch as a routine. HitRoutine
 * starts two tweens, waits and calls EndPunch; OnDisable takes the same way out when it cuts a
 * punch short. `_hitRoutineRunning` ties them together: it keeps a second punch from starting and
 * tells OnDisable that there is one to end.
 */
#include "game/cover/HitEffect.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/cover/RewardInfoSpawner.h"

namespace game {

namespace {
/// The punch: scale out by 0.2 over 0.05 s, knock back by 0.2 units over 0.03 s, then the scale is reset.
constexpr float kScalePunch = 0.2f;
constexpr float kScalePunchSeconds = 0.05f;
constexpr int kScalePunchVibrato = 10;
constexpr float kKnockBack = 0.2f;
constexpr float kKnockBackSeconds = 0.03f;
constexpr int kKnockBackVibrato = 8;
constexpr float kPunchElasticity = 1.0f;
// Matches the longer of the two tweens (0.05 s against 0.03 s); a shorter wait would cut the scale
// punch off.
constexpr float kPunchSeconds = 0.05f;
}  // namespace

void HitEffect::OnStart() {
    _defaultScale = GetTransform().LocalScale();
}

void HitEffect::OnDisable() {
    // Stopped first, so the routine cannot resume later and end a punch that is already over.
    if (hitRoutine_) StopRoutine(hitRoutine_);
    hitRoutine_ = {};
    if (_hitRoutineRunning) EndPunch();
}

void HitEffect::SetHitTextPosition(engine::Transform* t) {
    hitTextPosition = t;
}

void HitEffect::PlayHitEffect() {
    PlayHitEffect(1);
}

void HitEffect::PlayHitEffect(int damage) {
    if (!hitText) return;
    if (RewardInfoSpawner::Instance) {
        // Damage below 1 counts as 1: both 0 and -3 pass 1 on.
        RewardInfoSpawner::Instance->InstantiateRewardHolder(std::max(damage, 1), hitTextPosition.Get());
    } else if (!warnedNoSpawner_) {
        engine::Log::Warning("HitEffect on {}: no RewardInfoSpawner in the scene; hits show no text", Object().Path());
        warnedNoSpawner_ = true;
    }
    if (useScaleEffect && !_hitRoutineRunning) hitRoutine_ = StartRoutine(HitRoutine());
}

engine::Routine HitEffect::HitRoutine() {
    // Leaves before the flag is set, so a missing character does not block later punches.
    if (!useScaleEffect || !character) co_return;
    _hitRoutineRunning = true;
    engine::Transform& body = character->GetTransform();
    engine::Tweens::Kill(body);
    scalePunch_ =
        engine::DoPunchScale(body, engine::Vec3(kScalePunch), kScalePunchSeconds, kScalePunchVibrato, kPunchElasticity);
    // The knock goes against the facing direction: a body facing +Z is punched by (0, 0, -0.2).
    positionPunch_ = engine::DoPunchPosition(body, -kKnockBack * body.Forward(), kKnockBackSeconds, kKnockBackVibrato,
                                             kPunchElasticity);
    co_await engine::Wait(kPunchSeconds);
    hitRoutine_ = {};
    EndPunch();
}

void HitEffect::EndPunch() {
    // Needs no completion, unlike the position punch, because the default scale is written
    // outright below.
    scalePunch_.Kill();
    positionPunch_.Kill(true);  // a knock cut short ends where it began
    if (character) character->GetTransform().SetLocalScale(_defaultScale);
    _hitRoutineRunning = false;
}

REFLECT_COMPONENT(HitEffect,
                  FIELDS(character, hitTextPosition, hitText, _hitRoutineRunning, useScaleEffect, scaleUp, scaleTime,
                         _defaultScale),
                  OPERATION_AS(PlayHitEffect, void (Self::*)()), OPERATIONS(SetHitTextPosition));

}  // namespace game
