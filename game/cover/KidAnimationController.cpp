/*
 * Plays facial expressions by fading animator layers. A mood takes the next entry of its list, the
 * expression layers fade out, the chosen one fades in, and a timed routine later fades it out
 * again. `_layerBlendRoutines` has one slot per layer for its running fade, so a new fade replaces
 * the old one, while `_defaultRoutine` holds the single pending return. All fades go through
 * BlendLayer, which finds the animator and checks the layer.
 */
#include "game/cover/KidAnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/cover/PlayerAnimationController.h"

namespace game {

REFLECT_COMPONENT(KidAnimationController,
                  FIELDS(happyExpressions, angryExpressions, happyExpressionIndex, angryExpressionIndex, fadeInTime,
                         fadeOutTime),
                  RULES(AtLeast(fadeInTime, 0), AtLeast(fadeOutTime, 0)),
                  OPERATIONS(PlayHappyExpression, PlayAngryExpression, PlayAnimationByKidExpressionName,
                             ResetAllLayers));

namespace {
/// Weights closer than this count as equal: such a fade ends at once.
constexpr float kWeightTolerance = 1e-5f;
}  // namespace

void KidAnimationController::OnStart() {
    engine::Animator* animator = ResolveAnimator();
    // Without an animator the list starts empty; BlendLayer grows it once there is one.
    _layerBlendRoutines.assign(animator ? static_cast<std::size_t>(animator->LayerCount()) : 0u, {});
}

void KidAnimationController::OnDisable() {
    // Deactivating the object stops its routines: forget their handles. Disabling only the component lets them run.
    if (Object().ActiveInHierarchy()) return;
    // Clears the handles but keeps the slots, so fades after the next activation find theirs.
    std::fill(_layerBlendRoutines.begin(), _layerBlendRoutines.end(), engine::RoutineHandle{});
    _defaultRoutine = {};
}

engine::Animator* KidAnimationController::ResolveAnimator() {
    // The face is on the animator of the player's state machine; a model without one uses its own.
    if (!_animator)
        if (const PlayerAnimationController* body = GetComponent<PlayerAnimationController>()) _animator = body->anim;
    // Reached when there is no sibling state machine or its animator is unset.
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
    if (!_animator && !warnedNoAnimator_) {
        engine::Log::Warning("KidAnimationController on {}: no animator; the face shows no expressions",
                             Object().Path());
        warnedNoAnimator_ = true;
    }
    return _animator.Get();
}

void KidAnimationController::PlayHappyExpression() {
    PlayNext(happyExpressions, happyExpressionIndex, "happy");
}

void KidAnimationController::PlayAngryExpression() {
    PlayNext(angryExpressions, angryExpressionIndex, "angry");
}

void KidAnimationController::PlayNext(std::vector<KidExpressionName>& list, int& index, const char* mood) {
    if (list.empty()) {
        engine::Log::Warning("KidAnimationController on {}: the {} expression list is empty; no expression played",
                             Object().Path(), mood);
        return;
    }
    const int size = static_cast<int>(list.size());
    // The index is a reflected field, so content can set it freely; index 5 in a list of 3 would
    // read past the end.
    if (index < 0 || index >= size) {
        engine::Log::Warning("KidAnimationController on {}: {} expression index {} is outside 0..{}; starting over",
                             Object().Path(), mood, index, size - 1);
        index = 0;
    }
    const KidExpressionName expression = list[static_cast<std::size_t>(index)];
    // Moves on and wraps: in a list of 3 the index runs 0, 1, 2, 0.
    index = (index + 1) % size;
    PlayAnimationByKidExpressionName(expression);
}

int KidAnimationController::GetLayerIndexByKidExpressionName(KidExpressionName expressionName) {
    const int value = static_cast<int>(expressionName);
    // A value outside the expression range gives -1, which the caller takes as nothing to fade in.
    if (value < 0 || value >= kExpressionCount) return -1;
    return value + kFirstExpressionLayer;
}

void KidAnimationController::PlayAnimationByKidExpressionName(KidExpressionName expressionName) {
    // Must come before the fade-in: the chosen layer gets a fade-out here too, which the fade-in
    // then replaces in its slot. The other way round the new expression would fade out.
    ResetAllLayers();
    const int layer = GetLayerIndexByKidExpressionName(expressionName);
    if (layer < 0) return;
    BlendLayer(layer, 1.0f, fadeInTime);
    // Drops the previous expression's return; on the same layer it would cut the new expression
    // short.
    if (_defaultRoutine) StopRoutine(_defaultRoutine);
    _defaultRoutine = {};
    _defaultRoutine = StartRoutine(ReturnToNeutral(layer));
}

void KidAnimationController::ResetAllLayers() {
    // Fades only the expression layers; other layers keep their weight. A pending return is not
    // cancelled here.
    for (int layer = kFirstExpressionLayer; layer < kFirstExpressionLayer + kExpressionCount; ++layer)
        BlendLayer(layer, 0.0f, fadeOutTime);
}

bool KidAnimationController::IsBlending(int layerIndex) const {
    // An index outside the slot list counts as not blending, as does every index while the list is
    // empty.
    return layerIndex >= 0 && layerIndex < static_cast<int>(_layerBlendRoutines.size()) &&
           static_cast<bool>(_layerBlendRoutines[static_cast<std::size_t>(layerIndex)]);
}

void KidAnimationController::BlendLayer(int layerIndex, float targetWeight, float duration) {
    engine::Animator* animator = ResolveAnimator();
    if (!animator) return;
    const int layerCount = animator->LayerCount();
    if (layerIndex < 0 || layerIndex >= layerCount) {
        engine::Log::Warning("KidAnimationController on {}: the animator has no layer {} ({} layers); not faded",
                             Object().Path(), layerIndex, layerCount);
        return;
    }
    // The controller may have been assigned after start: one slot per layer it has now.
    if (static_cast<int>(_layerBlendRoutines.size()) < layerCount)
        _layerBlendRoutines.resize(static_cast<std::size_t>(layerCount));
    engine::RoutineHandle& slot = _layerBlendRoutines[static_cast<std::size_t>(layerIndex)];
    // The old fade stops before the weight check below. Otherwise a layer that happens to be at
    // its target right now would be carried away from it by the fade still running.
    if (slot) StopRoutine(slot);
    slot = {};
    if (std::fabs(animator->GetLayerWeight(layerIndex) - targetWeight) <= kWeightTolerance) return;
    // The first segment only waits, so the handle is stored before the fade first resumes.
    engine::RoutineHandle handle = StartRoutine(Blend(layerIndex, targetWeight, duration));
    _layerBlendRoutines[static_cast<std::size_t>(layerIndex)] = handle;
}

engine::Routine KidAnimationController::Blend(int layerIndex, float targetWeight, float duration) {
    // Starts from the weight the layer has now, so an interrupted fade goes on without a jump:
    // from 0.4 to 1 over 0.2 s, the weight after 0.1 s is 0.7.
    const float start = _animator ? _animator->GetLayerWeight(layerIndex) : targetWeight;
    float clock = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        // Fetched anew after each wait, since the animator may be gone or have fewer layers by
        // then.
        engine::Animator* animator = _animator.Get();
        if (!animator || layerIndex >= animator->LayerCount()) break;
        clock += engine::Time::DeltaTime();
        // Catches a zero duration before the division below; such a fade still takes one frame.
        // The target is written as it is, so the last step leaves no rounding error.
        if (duration <= 0.0f || clock >= duration) {
            animator->SetLayerWeight(layerIndex, targetWeight);
            break;
        }
        const float t = std::clamp(clock / duration, 0.0f, 1.0f);
        animator->SetLayerWeight(layerIndex, start + (targetWeight - start) * t);
    }
    // Still running means no other fade replaced this one: the slot is this fade's.
    if (layerIndex < static_cast<int>(_layerBlendRoutines.size()))
        _layerBlendRoutines[static_cast<std::size_t>(layerIndex)] = {};
}

engine::Routine KidAnimationController::ReturnToNeutral(int layerIndex) {
    // The hold counts from the start of the fade-in, so the time at full weight is shorter by
    // fadeInTime.
    co_await engine::Wait(kHoldSeconds);
    // Cleared while this routine is ending, so that the next expression does not try to stop it.
    _defaultRoutine = {};
    BlendLayer(layerIndex, 0.0f, fadeOutTime);
}

}  // namespace game
