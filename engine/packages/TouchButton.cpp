/*
 * Turns pointer down and up into a held state that changes only on real edges: a press while held,
 * or a release while not held, raises nothing.
 */
#include "engine/packages/TouchButton.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT_COMPONENT(TouchButton, FIELDS(onPressed, onReleased), OPERATIONS(Press, Release));

void TouchButton::Press() {
    if (held_) return;
    held_ = true;
    ++presses_;
    pressFrame_ = Time::FrameCount();
    // A handler of onPressed may destroy this button, so the reference is tested before the member
    // event is touched.
    const Ref<TouchButton> self(this);
    onPressed.Invoke();
    if (self) pressed.Raise();
}

void TouchButton::Release() {
    if (!held_) return;
    held_ = false;
    releaseFrame_ = Time::FrameCount();
    const Ref<TouchButton> self(this);
    onReleased.Invoke();
    if (self) released.Raise();
}

bool TouchButton::WasPressedThisFrame() const {
    // A press in frame 10 is reported in frame 11. Without the UINT64_MAX test, adding 1 would
    // wrap to 0 and match frame 0.
    return pressFrame_ != UINT64_MAX && Time::FrameCount() == pressFrame_ + 1;
}
bool TouchButton::WasReleasedThisFrame() const {
    return releaseFrame_ != UINT64_MAX && Time::FrameCount() == releaseFrame_ + 1;
}

void TouchButton::OnPointerDown(PointerEventData& /*eventData*/) {
    Press();
}
void TouchButton::OnPointerUp(PointerEventData& /*eventData*/) {
    Release();
}
void TouchButton::OnDisable() {
    Release();
}

}  // namespace engine
