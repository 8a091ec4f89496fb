#pragma once
// KidAnimationController: the facial expressions of a kid character. An expression is an animator layer (3 to 7,
// see KidExpressionName) faded in over `fadeInTime`, held for 1 s and faded out over `fadeOutTime`; playing one
// first fades every other expression out. Each mood cycles through its own list so repeated reactions vary; the
// list positions last as long as the component.
//
// Fades run in scaled time, one per layer: a new fade of a layer replaces the running one and starts from the
// layer's current weight. A fade changes the weight from the next frame on, so a fade replaced in the frame it was
// started leaves no trace (an expression already at full weight stays there and only fades out later).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cover/IExpressionController.h"
#include "game/cover/KidExpressionName.h"

namespace engine {
class Animator;
}

namespace game {

class KidAnimationController final : public engine::Component, public IExpressionController {
    SOAK_COMPONENT(KidAnimationController)
public:
    /// The first animator layer of the expressions and the number of them.
    static constexpr int kFirstExpressionLayer = 3;
    static constexpr int kExpressionCount = 5;
    /// Seconds an expression stays at full weight before it fades out.
    static constexpr float kHoldSeconds = 1.0f;

    /// Expressions of the happy mood, used in turn. [non-empty]
    std::vector<KidExpressionName> happyExpressions{KidExpressionName::happy, KidExpressionName::amazed};
    /// Expressions of the upset mood, used in turn. [non-empty]
    std::vector<KidExpressionName> angryExpressions{KidExpressionName::sad, KidExpressionName::angry,
                                                    KidExpressionName::disgust};
    /// Next entry of each list. [0, list size)
    int happyExpressionIndex = 0;
    int angryExpressionIndex = 0;
    /// Seconds to bring an expression layer to full weight. [>= 0]
    float fadeInTime = 0.2f;
    /// Seconds to fade an expression layer out. [>= 0]
    float fadeOutTime = 0.3f;

    void PlayHappyExpression() override;
    void PlayAngryExpression() override;
    /// Fades every expression out and `expressionName` in, back to neutral 1 s later. Values outside the enum only
    /// fade the others out.
    void PlayAnimationByKidExpressionName(KidExpressionName expressionName);
    /// Fades one animator layer to `targetWeight` over `duration` seconds, replacing the layer's running fade.
    void BlendLayer(int layerIndex, float targetWeight, float duration);
    /// Fades every expression layer to 0 over `fadeOutTime`.
    void ResetAllLayers();
    /// v + 3 for the five expressions, -1 otherwise.
    static int GetLayerIndexByKidExpressionName(KidExpressionName expressionName);

    /// The animator whose layers are faded; when not set, taken at start from the sibling
    /// PlayerAnimationController's animator (else the first animator on the object or below it).
    engine::Ref<engine::Animator> _animator;

    /// Whether a fade of the layer or the return to neutral is running (for tests and debugging).
    bool IsBlending(int layerIndex) const;
    bool IsReturningToNeutral() const { return static_cast<bool>(_defaultRoutine); }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    /// Plays the list entry at `index` and advances it, wrapping to 0.
    void PlayNext(std::vector<KidExpressionName>& list, int& index, const char* mood);
    engine::Animator* ResolveAnimator();
    engine::Routine Blend(int layerIndex, float targetWeight, float duration);
    engine::Routine ReturnToNeutral(int layerIndex);

    /// One running fade per animator layer (empty handles when none).
    std::vector<engine::RoutineHandle> _layerBlendRoutines;
    /// The pending return to neutral, at most one.
    engine::RoutineHandle _defaultRoutine;
    bool warnedNoAnimator_ = false;
};

}  // namespace game
