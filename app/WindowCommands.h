#pragma once
// The commands that show the game in a window (engine/window): `play` and `screenshot`. Kept apart from the
// headless commands so that only these link SDL2 and OpenGL.

#include <iosfwd>
#include <string>

#include "app/Commands.h"

namespace soak {

struct WindowCommandLine {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string outFile;  ///< screenshot: the PNG to write
    bool bot = false;     ///< screenshot: the cover bot plays the level to its result panel first
};

/// The exit code when no window with an OpenGL context can be made (no display, no GL): the reason is logged.
constexpr int kExitNoDisplay = 4;

/// Opens a window and plays from the boot scene (or `cl.sceneName` when set) at the display's rate, with the fixed
/// 1/60 s game step, until the window is closed; then shuts down as any clean exit does.
int RunPlay(const CommandLine& cl, const WindowCommandLine& window, std::ostream& out);
/// Loads `cl.sceneName` (or, with a script only, the first scene of the build), follows `cl.scriptFile` when set,
/// lets the cover bot play the level to its result panel when `window.bot`, runs `cl.seconds` more of game time,
/// then draws one frame and writes it to `window.outFile` as a PNG.
int RunScreenshot(const CommandLine& cl, const WindowCommandLine& window, std::ostream& out);

}  // namespace soak
