/*
 * Hides the object by scaling it to zero on waking, then on each play picks one text and runs a
 * single tween sequence on the transform. The scale saved on waking is the size that every pop-up
 * grows to.
 */
#include "game/foundation/TextAnimation.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

/// Seconds the text holds at full size.
constexpr float kHold = 0.5f;
/// Seconds of the shrink away.
constexpr float kShrink = 0.3f;

}  // namespace

void TextAnimation::OnWake() {
    engine::Transform& t = GetTransform();
    // Must be read before the scale is zeroed, or every pop-up would grow to nothing.
    originalScale = t.LocalScale();
    t.SetLocalScale(engine::Vec3{0.0f});
    t.SetLocalPosition({0.0f, 0.2f, 0.0f});
}

void TextAnimation::PlayAnimation() {
    if (textGameObjects.empty()) {
        engine::Log::Warning("No text GameObjects assigned.");
        return;
    }
    for (const auto& text : textGameObjects)
        if (text) text->SetActive(false);
    const int count = static_cast<int>(textGameObjects.size());
    // The index is shared, so an instance with a longer list may have left it too high here. With
    // 3 texts and index 4 no text shows, then the step to 5 wraps it to 0.
    if (currentIndex >= 0 && currentIndex < count) {
        if (const auto& text = textGameObjects[static_cast<size_t>(currentIndex)]) text->SetActive(true);
    } else {
        engine::Log::Warning("Current index is out of bounds.");
    }
    ++currentIndex;
    if (currentIndex >= count) currentIndex = 0;

    engine::Transform& t = GetTransform();
    t.SetLocalScale(engine::Vec3{0.0f});
    // Stops the running sequence first, so two sequences never drive the same transform.
    animationSequence.Kill();
    animationSequence = engine::Tweens::NewSequence();
    // Joined tweens run alongside the grow, while appended ones follow it: by default 1.5 s of
    // growth, 0.5 s of hold and 0.3 s of shrink, 2.3 s in all.
    animationSequence.Append(engine::DoScale(t, originalScale, animationDuration).SetEase(scaleEase))
        .Join(engine::DoMoveY(t, t.Position().y + upwardMovement, animationDuration).SetEase(moveEase))
        .Join(engine::DoRotate(t, rotationAngles, animationDuration, engine::RotateMode::LocalAxisAdd)
                  .SetEase(rotateEase))
        .AppendInterval(kHold)
        .Append(engine::DoScale(t, engine::Vec3{0.0f}, kShrink).SetEase(scaleEase));
    animationSequence.SetTarget(t);
}

REFLECT_COMPONENT(TextAnimation,
                  FIELDS(textGameObjects, upwardMovement, animationDuration, scaleEase, moveEase, rotateEase,
                         rotationAngles),
                  RULES(AtLeast(animationDuration, 0)), OPERATIONS(PlayAnimation));

}  // namespace game
