#pragma once
// PointerBridge: the mouse as a finger and Escape as the back button, fed through the same injection the script
// driver and tests use (UiInput), so widgets behave in the window as they do in tests. Positions come in window
// pixels from the top-left (as the OS gives them) and go to the engine as screen pixels from the bottom-left.

#include "engine/core/Math.h"
#include "engine/window/GlWindow.h"

namespace engine {

class PointerBridge {
public:
    /// Window pixels per screen pixel (1 unless the drawable is denser than the window, as on high-DPI displays).
    void SetScale(float windowToScreen) { scale_ = windowToScreen; }

    void Press(float windowX, float windowY);
    void Move(float windowX, float windowY);
    void Release();
    void Back();

    bool Pressed() const { return pressed_; }

private:
    Vec2 ToScreen(float windowX, float windowY) const;

    float scale_ = 1.0f;
    bool pressed_ = false;
    Vec2 last_{0.0f};
};

/// Drains the window's pending events: mouse and Escape to `bridge`, a resize to Screen; Close when the window was
/// closed (or the app asked to quit).
WindowRequest PumpEvents(GlWindow& window, PointerBridge& bridge);

}  // namespace engine
