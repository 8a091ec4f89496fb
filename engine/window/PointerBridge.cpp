/*
 * Turns SDL window events into presses, drags and releases for UiInput. PumpEvents refreshes the
 * scale, then drains the queue and routes events to the bridge or the window; the bridge remembers
 * the last position and whether a press is under way, so movement goes out as deltas between Press
 * and Release.
 */
#include "engine/window/PointerBridge.h"

#include <SDL.h>

#include "engine/services/Screen.h"
#include "engine/ui/UiInput.h"

namespace engine {

// The Y axis is flipped after scaling: with scale 2 and a screen 1920 high, window y 100 becomes
// 1920 - 200 = 1720.
Vec2 PointerBridge::ToScreen(float windowX, float windowY) const {
    return {windowX * scale_, static_cast<float>(Screen::Height()) - windowY * scale_};
}

void PointerBridge::Press(float windowX, float windowY) {
    last_ = ToScreen(windowX, windowY);
    pressed_ = true;
    UiInput::DownAt(last_);
}

void PointerBridge::Move(float windowX, float windowY) {
    // Hovering without a press sends nothing, as a finger off the glass would.
    if (!pressed_) return;
    const Vec2 now = ToScreen(windowX, windowY);
    const Vec2 delta = now - last_;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    last_ = now;
    UiInput::MoveBy(delta.x, delta.y);
}

void PointerBridge::Release() {
    if (!pressed_) return;
    pressed_ = false;
    UiInput::Release();
}

void PointerBridge::Back() {
    UiInput::PressKey(Key::Escape);
}

WindowRequest PumpEvents(GlWindow& window, PointerBridge& bridge) {
    WindowRequest request = WindowRequest::None;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.Native()), &windowWidth, &windowHeight);
    bridge.SetScale(windowWidth > 0 ? static_cast<float>(window.Width()) / static_cast<float>(windowWidth) : 1.0f);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // A close request does not stop the loop, so the events behind it are still handled.
            case SDL_QUIT: request = WindowRequest::Close; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.SyncSize();
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) request = WindowRequest::Close;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    bridge.Press(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                break;
            case SDL_MOUSEMOTION:
                bridge.Move(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) bridge.Release();
                break;
            case SDL_KEYDOWN:
                // Key repeats are dropped, so holding Escape goes back once.
                if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) bridge.Back();
                break;
            default: break;
        }
    }
    return request;
}

}  // namespace engine
