/*
 * Runs a chain of tweens: OnEnable starts the pop, its completion calls Rise, and Rise runs the
 * shrink and the climb side by side until the climb's end deactivates the object. Both handles are
 * kept so that enabling or disabling can stop whatever is running.
 */
#include "game/cover/PopupTextTween.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {
/// Seconds of the shrink back to scale 1 after the pop.
constexpr float kSettleSeconds = 0.1f;
}  // namespace

void PopupTextTween::OnWake() {
    // Taken once at wake; reading it on every enable would make a text replayed halfway start
    // higher each time.
    startPosition = GetTransform().Position();
}

void PopupTextTween::OnEnable() {
    engine::Transform& t = GetTransform();
    t.SetPosition(startPosition);
    t.SetLocalScale(engine::Vec3(1.0f));
    // Tweens left from an earlier showing would overwrite the position and scale just reset.
    moveTween.Kill();
    scaleTween.Kill();
    scaleTween =
        engine::DoScale(t, popScale, popDuration).SetEase(engine::Ease::OutBack).SetLink(Object()).OnComplete([this] {
            Rise();
        });
}

void PopupTextTween::OnDisable() {
    moveTween.Kill();
    scaleTween.Kill();
}

void PopupTextTween::Rise() {
    engine::Transform& t = GetTransform();
    scaleTween = engine::DoScale(t, 1.0f, kSettleSeconds).SetEase(engine::Ease::InQuad);
    const float toY = startPosition.y + moveUpDistance;
    // A text outside any canvas has no anchored position: it rises in world Y instead.
    if (auto* rect = GetComponent<engine::RectTransform>())
        moveTween = engine::DoAnchorPosY(*rect, toY, duration);
    else
        moveTween = engine::DoMoveY(t, toY, duration);
    // With the defaults the text hides 1.2 s after being shown (0.2 pop plus 1.0 rise). A duration
    // below 0.1 s cuts the shrink short, since hiding kills it.
    moveTween.SetEase(engine::Ease::OutCubic).SetLink(Object()).OnComplete([this] { Object().SetActive(false); });
}

REFLECT_COMPONENT(PopupTextTween, FIELDS(moveUpDistance, duration, popScale, popDuration, startPosition),
                  RULES(AtLeast(duration, 0), Above(popScale, 0), AtLeast(popDuration, 0)));

}  // namespace game
