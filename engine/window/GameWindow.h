#pragma once
// GameWindow: the game's output and input in one window: the GL window, the scene under the main camera with the
// UI over it, the mouse as touch and Escape as back. The engine that draws must be current while it lives.
//   GameWindow window; if (!window.Open(options, error)) ...;
//   while (window.PumpEvents()) { step the game...; window.DrawFrame(); window.Present(); }

#include <memory>
#include <string>

#include "engine/window/GlWindow.h"
#include "engine/window/PngCapture.h"
#include "engine/window/PointerBridge.h"
#include "engine/window/SceneDrawer.h"
#include "engine/window/UiDrawer.h"

namespace engine {

class GameWindow {
public:
    /// False with `error` set (see GlWindow::Open). Screen takes the window's size.
    bool Open(const WindowOptions& options, std::string& error);
    /// Input to the game; false once the window is closed.
    bool PumpEvents();
    /// The scene with its world-space canvases, then the screen UI over it, into the back buffer.
    void DrawFrame();
    /// The frame just drawn (call before Present).
    FramePixels Capture() const;
    void Present();
    /// Waits until the frame drawn so far is done (for timing it).
    void Finish() const;

    int Width() const { return window_ ? window_->Width() : 0; }
    int Height() const { return window_ ? window_->Height() : 0; }
    const SceneDrawer& Scene() const { return scene_; }

private:
    std::unique_ptr<GlWindow> window_;
    SceneDrawer scene_;
    std::unique_ptr<UiDrawer> ui_;  // made once the GL context exists (it owns glyph textures)
    PointerBridge pointer_;
};

}  // namespace engine
