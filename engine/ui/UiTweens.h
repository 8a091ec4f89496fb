#pragma once
// Tween shortcuts for UI widgets, over Tweens::To. Each returns the new tween with the widget (component) as its
// target, so Tweens::Kill(image) stops it; once the widget is destroyed the tween stops silently. Rules of the
// tween module apply (default ease, scaled time unless SetUpdate(true), the later tween on a property wins).

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

/// Colour alpha of an Image or Text.
Tween DoFade(Graphic& graphic, float toAlpha, float duration);
/// Whole colour (alpha included) of an Image or Text.
Tween DoColor(Graphic& graphic, Color to, float duration);
/// Alpha of a canvas group.
Tween DoFade(CanvasGroup& group, float toAlpha, float duration);
/// Fill amount of an Image (clamped to [0, 1] as it is written).
Tween DoFillAmount(Image& image, float to, float duration);
/// Anchored position of a rect, canvas units.
Tween DoAnchorPos(RectTransform& rect, Vec2 to, float duration);
Tween DoAnchorPosX(RectTransform& rect, float to, float duration);
Tween DoAnchorPosY(RectTransform& rect, float to, float duration);
Tween DoSizeDelta(RectTransform& rect, Vec2 to, float duration);
/// Local scale of a rect's object (the Transform's scale; the tween's target is the rect).
Tween DoScale(RectTransform& rect, Vec3 to, float duration);
Tween DoScale(RectTransform& rect, float uniform, float duration);
/// A slider's value, raising its change on every step.
Tween DoValue(Slider& slider, float to, float duration);

}  // namespace engine
