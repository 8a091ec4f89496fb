#pragma once
// Slider: a value between minValue and maxValue set by dragging along the widget (or from code).
// The value is clamped to [min, max] and rounded to a whole number when wholeNumbers. A change (from the pointer or
// SetValue) raises onValueChanged's content calls (dynamic argument: the new value) and then `valueChanged`;
// SetValueWithoutNotify raises nothing. Pressing or dragging sets the value from the pointer's place along the
// slider's screen rect, in its direction.

#include "engine/content/EnumInfo.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
REFLECT_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
    SOAK_COMPONENT(Slider)
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    BoundEvent onValueChanged;
    Event<float> valueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    /// Changes the range; the value is clamped into it (raising the change when it moved).
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    /// The value as a fraction of the range, [0, 1] (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnWake() override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(Vec2 screenPosition);

    float value_ = 0.0f;         // content name "value"
    float minValue_ = 0.0f;      // content name "minValue"
    float maxValue_ = 1.0f;      // content name "maxValue"
    bool wholeNumbers_ = false;  // content name "wholeNumbers"
};

}  // namespace engine
