#pragma once
// GlWindow: the game's window with an OpenGL context (SDL2; a compatibility context, flat-shaded fixed function).
// Open() says why it failed instead of crashing: no display (no video driver could start), no window, or no OpenGL
// context. SDL picks the display from the environment: an X server ($DISPLAY, e.g. under xvfb-run) or, with
// SDL_VIDEODRIVER=offscreen, none at all. The engine's Screen follows the drawable's size in pixels.

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Soak Squad";
};

/// What a polled event asks the frame loop to do (mouse and keys go to the PointerBridge).
enum class WindowRequest { None, Close };

class GlWindow {
public:
    /// The window, or null with `error` set ("no display: ...", "no OpenGL context: ...").
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Re-reads the drawable size (after a resize) and gives it to Screen.
    void SyncSize();
    void Present();
    /// SDL's window (for event routing); opaque here so that callers need no SDL headers.
    void* Native() const { return window_; }

private:
    GlWindow() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
