#pragma once
// PanelAnimator: a generic panel's entrance, each time it is shown: slide up from 500 below its place, fade in from
// transparent, or scale in from zero, over `duration` with `easeType`. The resting position and scale are those the
// panel had when it woke. It needs a RectTransform on its own object (without one it logs an error and does
// nothing); a fade adds a CanvasGroup when the object has none. Shown again mid-entrance, the running entrance is
// completed first.

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PanelAnimator final : public engine::Component {
    SOAK_COMPONENT(PanelAnimator)
public:
    enum class AnimationType { ScaleIn = 0, FadeIn = 1, SlideIn = 2 };

    AnimationType animationType = AnimationType::ScaleIn;
    /// Seconds. [>= 0]
    float duration = 0.5f;
    engine::Ease easeType = engine::Ease::OutBack;
    /// Taken from its own object when it wakes.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Vec2 originalPosition{0.0f};
    engine::Vec3 originalScale{1.0f};

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    engine::Tween entrance_;
};

REFLECT_ENUM(PanelAnimator::AnimationType, ScaleIn, FadeIn, SlideIn);

}  // namespace game
