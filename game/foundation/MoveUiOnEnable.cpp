/*
 * Runs one tween per enabling, from a remembered start to a fixed target. Waking records the
 * start, enabling rewinds to it and launches the move, and completion overwrites the start and
 * switches the object off.
 */
#include "game/foundation/MoveUiOnEnable.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"

namespace game {

void MoveUiOnEnable::OnWake() {
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!rectTransform) {
        engine::Log::Warning("MoveUiOnEnable on {}: no RectTransform to move", Object().Path());
        return;
    }
    const engine::Vec2 at = rectTransform->AnchoredPosition();
    lastPosition = {at.x, at.y, 0.0f};
}

void MoveUiOnEnable::OnEnable() {
    if (!rectTransform) return;
    // Stops a move left from an earlier enabling before the position is reset, so that two tweens
    // do not drive the same rect.
    move_.Kill();
    rectTransform->SetAnchoredPosition({lastPosition.x, lastPosition.y});
    const engine::Ref<MoveUiOnEnable> self = SelfRef<MoveUiOnEnable>();
    move_ = engine::DoAnchorPos(*rectTransform, {targetPosition.x, targetPosition.y}, moveDuration)
                .SetEase(engine::Ease::OutQuad)
                .SetLink(*this)
                .OnComplete([self] {
                    // The callback runs later, so it holds a Ref and tests it: the component or
                    // its rect may be gone by then.
                    if (!self || !self->rectTransform) return;
                    const engine::Vec2 reached = self->rectTransform->AnchoredPosition();
                    self->lastPosition = {reached.x, reached.y, 0.0f};
                    self->Object().SetActive(false);
                });
}

REFLECT_COMPONENT(MoveUiOnEnable, FIELDS(rectTransform, targetPosition, moveDuration), RULES(AtLeast(moveDuration, 0)));

}  // namespace game
