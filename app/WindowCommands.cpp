/*
 * Runs the game in a window, either live until the player closes it or just long enough to save
 * one picture. Both commands hand PlayGame a callback that receives the engine, opens the window
 * first and then boots a scene, so a machine without a display gives up before anything is loaded.
 * From there the live loop turns real time into whole fixed steps, while the screenshot path
 * counts its steps from the requested game seconds and ignores the clock on the wall.
 */
#include "app/WindowCommands.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/CoverBot.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/window/AudioOut.h"
#include "engine/window/FrameStepper.h"
#include "engine/window/GameWindow.h"

namespace soak {
namespace {

// Taken from the stepper so that each step it counts in RunPlay advances the engine by exactly
// that much time.
constexpr double kFrame = engine::FrameStepper::kStep;

engine::WindowOptions OptionsOf(const WindowCommandLine& window) {
    engine::WindowOptions o;
    o.width = window.width;
    o.height = window.height;
    o.fullscreen = window.fullscreen;
    return o;
}

/// Loads `name` (the first scene of the build when empty) and runs the frame in which the load takes effect.
bool Boot(engine::Engine& e, const std::string& name, const char* command) {
    if (name.empty()) {
        if (e.Scenes().BuildList().empty()) {
            engine::Log::Error("{}: the build list is empty; nothing to boot", command);
            return false;
        }
        e.Scenes().Load(0);
    } else {
        // Checked before the load so that a mistyped name is reported as such, apart from a listed
        // scene that fails to load.
        if (e.Scenes().BuildIndexOf(name) < 0) {
            engine::Log::Error("{}: scene \"{}\" is not in the build list", command, name);
            return false;
        }
        e.Scenes().Load(name);
    }
    // Load only takes effect during a step, so Active() is tested after this one. The step also
    // counts toward the frame totals printed at the end.
    e.Step(kFrame);
    if (!e.Scenes().Active()) {
        engine::Log::Error("{}: the first scene did not load", command);
        return false;
    }
    return true;
}

}  // namespace

int RunPlay(const CommandLine& cl, const WindowCommandLine& window, std::ostream& out) {
    return PlayGame(cl, out, [&](engine::Engine& e) {
        engine::GameWindow view;
        std::string error;
        if (!view.Open(OptionsOf(window), error)) {
            engine::Log::Error("play: cannot open the game's window: {}", error);
            return kExitNoDisplay;
        }
        engine::AudioOut sound(ResolveContentDir(cl) / "assets" / "clips");
        if (!Boot(e, cl.sceneName, "play")) return 1;
        engine::FrameStepper stepper;
        // Read after Boot, so the time spent loading is not handed to the stepper as game time to
        // catch up on.
        auto last = std::chrono::steady_clock::now();
        while (view.PumpEvents()) {
            const auto now = std::chrono::steady_clock::now();
            const int steps = stepper.Advance(std::chrono::duration<double>(now - last).count());
            // Moved on even when no step is due: each stretch of real time goes to the stepper
            // once, and skipping this before the sleep would count it twice.
            last = now;
            if (steps == 0) {  // ahead of the game's clock (no vsync here): no frame to draw yet
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            // Late passes catch up before drawing: with steps at 3 the game moves 0.05 s and only
            // the last state is shown.
            for (int i = 0; i < steps; ++i) e.Step(kFrame);
            sound.Update();
            view.DrawFrame();
            view.Present();
        }
        out << "played " << e.GetClock().frameCount << " frames; the window was closed\n";
        return 0;
    });
}

int RunScreenshot(const CommandLine& cl, const WindowCommandLine& window, std::ostream& out) {
    std::string script, problem;
    // An unreadable script ends the command with 2 before an engine or a window exists.
    if (!cl.scriptFile.empty() && !ReadScript(cl.scriptFile, script, problem)) {
        engine::Log::Error("screenshot: cannot read \"{}\": {}", cl.scriptFile, problem);
        return 2;
    }
    if (cl.sceneName.empty() && cl.scriptFile.empty()) {
        engine::Log::Error("screenshot: give a scene (--scene) or a script (--script)");
        return 2;
    }
    engine::LogCapture log;  // before the engine: the script's `expect log` sees every line
    return PlayGame(cl, out, [&](engine::Engine& e) {
        engine::GameWindow view;
        std::string error;
        if (!view.Open(OptionsOf(window), error)) {
            engine::Log::Error("screenshot: cannot open a window to draw in: {}", error);
            return kExitNoDisplay;
        }
        if (!Boot(e, cl.sceneName, "screenshot")) return 1;
        if (!script.empty()) {
            std::istringstream in(script);
            if (!RunScript(e, log, in, cl.scriptFile, out).ok) {
                out << "screenshot: the script failed; no screenshot\n";
                return 1;
            }
        }
        // The bot's outcome is only printed; a lost level still gets its picture and exit code 0.
        if (window.bot) {
            const CoverPlayResult result = CoverBot(e).Play();
            out << "screenshot: the cover bot's level " << result.levelId << ": " << CoverOutcomeName(result.outcome)
                << "\n";
        }
        // Rounded because the division may land just under a whole number: 0.5 s must give 30
        // frames, not 29.
        const auto frames = static_cast<int64_t>(std::llround(cl.seconds / kFrame));
        for (int64_t i = 0; i < frames; ++i) e.Step(kFrame);
        view.PumpEvents();
        view.DrawFrame();
        const engine::FramePixels frame = view.Capture();
        if (!engine::WritePng(frame, window.outFile, error)) {
            engine::Log::Error("screenshot: cannot write \"{}\": {}", window.outFile, error);
            return 1;
        }
        out << "screenshot: " << window.outFile << " (" << frame.width << " x " << frame.height << ") after "
            << e.GetClock().frameCount << " frames\n";
        return 0;
    });
}

}  // namespace soak
