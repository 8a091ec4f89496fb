#pragma once
// TouchButton: an on-screen button of the touch controls that reports being held (not only clicked). It sits on a
// UI widget and is driven by the UI's pointer down and up; tests may call Press and Release. A press or release
// counts as "in this frame" during the frame after it arrived (input is read at the start of a frame), like the
// polled Input. Pressing raises `onPressed` (content calls) and `pressed`; releasing `onReleased` and `released`.
// Disabling the component releases it.

#include <cstdint>

#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class TouchButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
    SOAK_COMPONENT(TouchButton)
public:
    BoundEvent onPressed;
    BoundEvent onReleased;
    Event<> pressed;
    Event<> released;

    void Press();
    void Release();
    bool IsPressed() const { return held_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    int PressCount() const { return presses_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    bool held_ = false;
    uint64_t pressFrame_ = UINT64_MAX;
    uint64_t releaseFrame_ = UINT64_MAX;
    int presses_ = 0;
};

}  // namespace engine
