/*
 * Turns pointer events or a directly set vector into a stick input. The handlers only store a raw
 * vector within the unit circle; Direction applies the dead zone, axis choice and snapping at each
 * read, so changed settings act at once.
 */
#include "engine/packages/Joystick.h"

#include <cmath>

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(Joystick, FIELDS(radius, deadZone, axisOptions, snapX, snapY));

namespace {
Vec2 ClampToCircle(Vec2 v) {
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    return m > 1.0f ? v / m : v;
}
float Snap(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
}  // namespace

Vec2 Joystick::Direction() const {
    Vec2 v = raw_;
    // The dead zone tests the length of both axes together, before one is dropped: with deadZone
    // 0.2, input (0.1, 0.3) still reads x = 0.1 in Horizontal mode.
    if (std::sqrt(v.x * v.x + v.y * v.y) < deadZone) return {0.0f, 0.0f};
    if (axisOptions == AxisOptions::Horizontal) v.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) v.x = 0.0f;
    if (snapX) v.x = Snap(v.x);
    if (snapY) v.y = Snap(v.y);
    return v;
}

void Joystick::SetInput(Vec2 input) {
    raw_ = ClampToCircle(input);
    held_ = raw_.x != 0.0f || raw_.y != 0.0f;
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    held_ = true;
    centre_ = eventData.position;
    raw_ = {0.0f, 0.0f};
}

void Joystick::OnDrag(PointerEventData& eventData) {
    // A drag can arrive while the stick is not held, for example after OnDisable cleared it; the
    // press position then serves as the centre.
    if (!held_) {
        held_ = true;
        centre_ = eventData.pressPosition;
    }
    const float r = radius > 0.0f ? radius : 1.0f;
    raw_ = ClampToCircle((eventData.position - centre_) / r);
}

void Joystick::OnPointerUp(PointerEventData& /*eventData*/) {
    held_ = false;
    raw_ = {0.0f, 0.0f};
}

void Joystick::OnDisable() {
    held_ = false;
    raw_ = {0.0f, 0.0f};
}

}  // namespace engine
