/*
 * Keeps a number inside a range and reports its changes. The setters and the pointer input meet in
 * Set, which constrains the value, stops when nothing changed, and otherwise stores it and raises
 * the events if asked to. A press or drag is first turned into a fraction of the screen rect and
 * then into a value of the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(Slider, REFLECT_BASE(Selectable), FIELDS(direction, onValueChanged), SOAK_FIELD_AS("value", value_),
                  SOAK_FIELD_AS("minValue", minValue_), SOAK_FIELD_AS("maxValue", maxValue_),
                  SOAK_FIELD_AS("wholeNumbers", wholeNumbers_),
                  OPERATIONS(SetValue, SetValueWithoutNotify, SetNormalizedValue));

void Slider::OnWake() {
    // The reflected fields bind to the members without passing through Set, so the starting value
    // is brought into range here, raising nothing.
    value_ = Constrain(value_);
}

float Slider::Constrain(float value) const {
    // NaN would pass through std::clamp, as its comparisons are all false, so it becomes minValue_
    // first.
    if (std::isnan(value)) value = minValue_;
    // The bounds are sorted because minValue_ may be the larger one, and std::clamp needs lo <=
    // hi.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers_) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    if (constrained == value_) return;
    value_ = constrained;
    if (!notify) return;
    // The new value is stored before the listeners run, so one that reads the slider sees it.
    onValueChanged.Invoke(OperationArg(value_));
    valueChanged.Raise(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Setting the old value again fits it to the new range: 8 in a range of 0 to 5 becomes 5 and
    // raises the change.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    // A reversed range works too, as the signs cancel: 3 in a range from 10 to 0 gives -7 / -10 =
    // 0.7.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue_ + (maxValue_ - minValue_) * fraction);
}

void Slider::SetFromPointer(Vec2 screenPosition) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->ScreenRect();
    float fraction = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: fraction = r.width > 0 ? (screenPosition.x - r.x) / r.width : 0; break;
        // The reversed directions mirror the fraction: 30 pixels into a width of 120 is 0.25, so
        // 0.75 here.
        case SliderDirection::RightToLeft: fraction = r.width > 0 ? 1 - (screenPosition.x - r.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: fraction = r.height > 0 ? (screenPosition.y - r.y) / r.height : 0; break;
        case SliderDirection::TopToBottom: fraction = r.height > 0 ? 1 - (screenPosition.y - r.y) / r.height : 0; break;
    }
    // A drag that leaves the rect holds the value at the nearer end.
    SetNormalizedValue(std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnBeginDrag(PointerEventData& /*eventData*/) {}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace engine
