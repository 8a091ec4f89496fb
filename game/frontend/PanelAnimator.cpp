/*
 * Records the panel's resting state when it wakes, then on each enable puts the panel in a start
 * state and tweens it to that record. The single `entrance_` tween is shared by the three
 * animation types.
 */
#include "game/frontend/PanelAnimator.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

namespace game {

void PanelAnimator::OnWake() {
    rectTransform = GetComponent<engine::RectTransform>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!rectTransform) {
        engine::Log::Error("PanelAnimator: No RectTransform found!");
        return;
    }
    // Just the fade needs a CanvasGroup, so the other types leave the object as it is.
    if (animationType == AnimationType::FadeIn && !canvasGroup) {
        canvasGroup = Object().AddComponent<engine::CanvasGroup>();
    }
    originalScale = GetTransform().LocalScale();
    originalPosition = rectTransform->AnchoredPosition();
}

void PanelAnimator::OnEnable() {
    if (!rectTransform) return;
    // Completing the old tween first leaves the panel at its end state before a new start is set.
    if (entrance_.IsActive()) entrance_.Kill(true);
    switch (animationType) {
        case AnimationType::SlideIn:
            // A resting position of (0, 120) starts at (0, -380).
            rectTransform->SetAnchoredPosition(originalPosition - engine::Vec2(0.0f, 500.0f));
            entrance_ = engine::DoAnchorPos(*rectTransform, originalPosition, duration);
            break;
        case AnimationType::FadeIn:
            if (!canvasGroup) return;
            canvasGroup->alpha = 0.0f;
            // The fade ends at full opacity, whatever alpha the group had before.
            entrance_ = engine::DoFade(*canvasGroup, 1.0f, duration);
            break;
        case AnimationType::ScaleIn:
            GetTransform().SetLocalScale(engine::Vec3(0.0f));
            entrance_ = engine::DoScale(GetTransform(), originalScale, duration);
            break;
    }
    // Applies to whichever tween the switch has just made.
    entrance_.SetEase(easeType);
}

REFLECT_COMPONENT(PanelAnimator,
                  FIELDS(animationType, duration, easeType, rectTransform, canvasGroup, originalPosition,
                         originalScale),
                  RULES(AtLeast(duration, 0.0f)));

}  // namespace game
