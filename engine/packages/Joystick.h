#pragma once
// Joystick: the on-screen stick of the touch controls. It sits on a UI widget (an Image with raycastTarget) and is
// driven by the UI's pointer events: where the finger went down is the stick's centre, and the drag away from it,
// divided by `radius` pixels (and clamped to the unit circle), is the input. Releasing the finger (or disabling
// the component) returns the stick to rest. Tests and tools may set the input directly with SetInput.
// Horizontal and Vertical are in [-1, 1]; inside `deadZone` (a fraction of the radius) the input reads zero;
// `axisOptions` keeps one axis only; `snapX`/`snapY` round an axis to -1, 0 or 1.

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };
REFLECT_ENUM(AxisOptions, Both, Horizontal, Vertical);

class Joystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    SOAK_COMPONENT(Joystick)
public:
    /// Pixels of drag for a full deflection. [> 0]
    float radius = 100.0f;
    /// [0, 1)
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    /// The input after dead zone, axis options and snapping.
    Vec2 Direction() const;
    /// Whether a finger holds the stick.
    bool IsHeld() const { return held_; }
    /// Sets the raw input (clamped to the unit circle); zero releases it.
    void SetInput(Vec2 input);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    Vec2 raw_{0.0f, 0.0f};
    Vec2 centre_{0.0f, 0.0f};
    bool held_ = false;
};

}  // namespace engine
