/*
 * Builds tweens for single properties of UI objects. Apart from the uniform DoScale, which
 * forwards to the other one, the functions hand Tweens::To a target, a getter, a setter, an end
 * value and a duration. Getter and setter work on the same property. The lambdas capture nothing
 * and use the object they are passed, so they hold no reference to the target themselves.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

// Writes only the alpha, so the red, green and blue can change meanwhile.
Tween DoFade(Graphic& graphic, float toAlpha, float duration) {
    return Tweens::To<Graphic, float>(
        graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, toAlpha, duration);
}

// Writes the whole color, alpha included, so it competes with a DoFade running on the same
// graphic.
Tween DoColor(Graphic& graphic, Color to, float duration) {
    return Tweens::To<Graphic, Color>(
        graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }, to, duration);
}

Tween DoFade(CanvasGroup& group, float toAlpha, float duration) {
    return Tweens::To<CanvasGroup, float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, toAlpha, duration);
}

Tween DoFillAmount(Image& image, float to, float duration) {
    return Tweens::To<Image, float>(
        image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, to, duration);
}

Tween DoAnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Tweens::To<RectTransform, Vec2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); }, to, duration);
}

// Reads and sets X alone, so it can run beside DoAnchorPosY.
Tween DoAnchorPosX(RectTransform& rect, float to, float duration) {
    return Tweens::To<RectTransform, float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) { r.SetAnchoredPositionX(x); }, to, duration);
}

Tween DoAnchorPosY(RectTransform& rect, float to, float duration) {
    return Tweens::To<RectTransform, float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) { r.SetAnchoredPositionY(y); }, to, duration);
}

// The end value is the sizeDelta to reach, not an amount to add.
Tween DoSizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return Tweens::To<RectTransform, Vec2>(
        rect, [](RectTransform& r) { return r.sizeDelta; }, [](RectTransform& r, Vec2 s) { r.sizeDelta = s; }, to,
        duration);
}

// The scale belongs to the object's transform, so it is read and written there and not on the
// rect.
Tween DoScale(RectTransform& rect, Vec3 to, float duration) {
    return Tweens::To<RectTransform, Vec3>(
        rect, [](RectTransform& r) { return r.GetTransform().LocalScale(); },
        [](RectTransform& r, Vec3 s) { r.GetTransform().SetLocalScale(s); }, to, duration);
}

// Z is scaled too: 1.2 becomes (1.2, 1.2, 1.2).
Tween DoScale(RectTransform& rect, float uniform, float duration) {
    return DoScale(rect, Vec3{uniform, uniform, uniform}, duration);
}

// Goes through SetValue, so the range applies and listeners hear the changes along the way. With
// wholeNumbers on, a step from 2.1 to 2.4 stays at 2 and raises nothing.
Tween DoValue(Slider& slider, float to, float duration) {
    return Tweens::To<Slider, float>(
        slider, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); }, to, duration);
}

}  // namespace engine
