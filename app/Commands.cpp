/*
 * Carries out the subcommands and turns each result into an exit code. RunScene, RunScriptFile and
 * RunAutoplayCommand pass their work as a lambda to PlayGame, which owns the engine from boot to
 * shutdown and may replace their code if progress was not saved. CheckContent builds its own
 * engine on an in-memory store, while PrintPrefs inspects the store's file without an engine. A
 * scene load must be followed by a step before the scene can be used.
 */
#include "app/Commands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/Autoplay.h"
#include "app/ScriptRunner.h"
#include "engine/EngineComponents.h"
#include "engine/content/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameComponents.h"

namespace soak {
namespace {

// Fixed step in seconds: the simulated time depends on the number of steps, not on how fast the
// machine runs them.
constexpr double kFrame = 1.0 / 60.0;

engine::EngineOptions MakeOptions(const CommandLine& cl) {
    engine::EngineOptions o;
    o.contentDir = ResolveContentDir(cl);
    o.dataDir = ResolveDataDir(cl);
    o.seed = cl.seed;
    return o;
}

std::string_view TypeName(engine::PrefType type) {
    switch (type) {
        case engine::PrefType::Int: return "int";
        case engine::PrefType::Float: return "float";
        case engine::PrefType::String: return "string";
    }
    // Reached only by a value outside the enumerators, which then prints as an int.
    return "int";
}

}  // namespace

int PlayGame(const CommandLine& cl, std::ostream& out, const std::function<int(engine::Engine&)>& play) {
    engine::Log::Info("soaksquad: seed {}", cl.seed);  // with --seed, replays this run
    int code = 0;
    std::string unsaved;
    {
        // The engine lives in this inner block so that its destructor has run before the unsaved
        // message is printed; the message is copied into `unsaved` because the store goes with the
        // engine.
        engine::Engine e(MakeOptions(cl));
        engine::RegisterEngine(e);
        game::RegisterGameComponents(e.Registry());
        code = play(e);
        // Shutdown comes before the question to the store, since its retries may still save what
        // was pending.
        e.Shutdown();
        const engine::PrefStore& store = e.Store();
        if (store.Unsaved())
            unsaved = fmt::format("soaksquad: progress could not be saved to {}: {}", store.File().string(),
                                  store.UnsavedReason());
    }
    // Unsaved progress outranks the result of `play`: a run that returned 0 or 1 ends with 3
    // alike.
    if (unsaved.empty()) return code;
    // `out` may be buffered, so it is flushed first to keep the stderr line last when both go to
    // one terminal.
    out.flush();
    std::cerr << unsaved << std::endl;
    return kExitUnsaved;
}

bool ReadScript(const std::string& path, std::string& text, std::string& problem) {
    std::error_code ec;
    // The error_code form does not throw; a status that cannot be determined at all ends up as "no
    // such file" below.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        problem = "no such file";
        return false;
    }
    // Folders are turned away before the open, because on some platforms opening one as a stream
    // succeeds and only reading fails.
    if (std::filesystem::is_directory(status)) {
        problem = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = "read error";
        return false;
    }
    return true;
}

std::filesystem::path ResolveDataDir(const CommandLine& cl) {
    // The first non-empty choice wins: the command line, XDG_DATA_HOME, HOME, then the working
    // directory. A variable set to an empty string counts as unset. The command-line path is used
    // as it stands, while the others get a folder of their own: XDG_DATA_HOME=/data gives
    // /data/soaksquad.
    if (!cl.dataDir.empty()) return cl.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "soaksquad";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "soaksquad";
    return std::filesystem::current_path() / "soaksquad-data";
}

std::filesystem::path ResolveContentDir(const CommandLine& cl) {
    // Same precedence idea as the data folder: command line, then a non-empty environment
    // variable, then the default fixed at build time.
    if (!cl.contentDir.empty()) return cl.contentDir;
    if (const char* env = std::getenv("SOAK_CONTENT_DIR"); env && *env) return env;
    return SOAK_CONTENT_DIR_DEFAULT;
}

int RunScene(const CommandLine& cl, std::ostream& out) {
    return PlayGame(cl, out, [&](engine::Engine& e) {
        // Checked up front so that a mistyped name is told apart from a listed scene that fails to
        // load.
        if (e.Scenes().BuildIndexOf(cl.sceneName) < 0) {
            engine::Log::Error("run-scene: scene \"{}\" is not in the build list", cl.sceneName);
            return 1;
        }
        e.Scenes().Load(cl.sceneName);
        e.Step(kFrame);  // the load takes effect at the end of this first frame
        const engine::Scene* active = e.Scenes().Active();
        // The name is compared too, since another scene may be active if the load did not go
        // through.
        if (!active || active->Name() != cl.sceneName) {
            engine::Log::Error("run-scene: scene \"{}\" did not load", cl.sceneName);
            return 1;
        }
        // Rounded, not truncated, because a quotient such as 10 / (1/60) may land just under 600.
        // The loop starts at 1 as the load's frame already counts: 10 s makes 1 + 599 = 600
        // frames. A duration of 0 still runs that one frame.
        const auto frames = static_cast<int64_t>(std::llround(cl.seconds / kFrame));
        for (int64_t i = 1; i < frames; ++i) e.Step(kFrame);
        out << "ran " << cl.sceneName << " for " << cl.seconds << " s (" << e.GetClock().frameCount
            << " frames); active scene: " << e.Scenes().Active()->Name() << "\n";
        return 0;
    });
}

int CheckContent(const CommandLine& cl, std::ostream& out) {
    engine::EngineOptions o = MakeOptions(cl);
    // Cleared along with the switch to the in-memory store, so the options carry no path to the
    // player's folder.
    o.dataDir.clear();
    o.inMemoryStore = true;  // checking content never touches the player's progress
    engine::Engine e(o);
    engine::RegisterEngine(e);
    game::RegisterGameComponents(e.Registry());
    const int errors = engine::content::CheckContent(e, out);
    out << (errors == 0 ? "content ok" : std::to_string(errors) + " content error(s)") << "\n";
    // The error count is only printed; the exit code is 1 for one error or for many.
    return errors == 0 ? 0 : 1;
}

int PrintPrefs(const CommandLine& cl, std::ostream& out) {
    const std::filesystem::path file = ResolveDataDir(cl) / "prefs.db";
    const engine::PrefStore::Snapshot look = engine::PrefStore::Inspect(file);
    switch (look.status) {
        case engine::PrefStore::Snapshot::Status::Missing:
            // Notes go to stderr so that `out` holds nothing but entries, one per line as key,
            // type and value split by tabs, ready for another program to read.
            std::cerr << "soaksquad: no progress stored at " << file.string() << " yet: a fresh player\n";
            return 0;
        case engine::PrefStore::Snapshot::Status::Unreadable:
            std::cerr << "soaksquad: cannot read the progress stored at " << file.string() << ": " << look.problem
                      << "\n";
            return 1;
        case engine::PrefStore::Snapshot::Status::Read: break;
    }
    for (const engine::PrefStore::Entry& entry : look.entries)
        out << entry.key << '\t' << TypeName(entry.type) << '\t' << entry.value << '\n';
    return 0;
}

int RunScriptFile(const CommandLine& cl, std::ostream& out) {
    std::string text, problem;
    // The script is read whole before the boot, so an unreadable file ends with 2 without an
    // engine being started. A script that boots but fails gives 1.
    if (!ReadScript(cl.scriptFile, text, problem)) {
        engine::Log::Error("script: cannot read \"{}\": {}", cl.scriptFile, problem);
        return 2;
    }
    engine::LogCapture log;  // before the engine: `expect log` sees every line of the run
    return PlayGame(cl, out, [&](engine::Engine& e) {
        if (e.Scenes().BuildList().empty()) {
            engine::Log::Error("script: the build list is empty; nothing to boot");
            return 1;
        }
        // Scripts begin with the first scene of the build already loaded: this step completes the
        // load before line one is run.
        e.Scenes().Load(0);
        e.Step(kFrame);
        std::istringstream in(text);
        const ScriptOutcome outcome = RunScript(e, log, in, cl.scriptFile, out);
        if (!outcome.ok) {
            out << "script failed after " << outcome.linesRun << " line(s)\n";
            return 1;
        }
        out << "script passed: " << outcome.linesRun << " line(s), " << e.GetClock().frameCount << " frames\n";
        return 0;
    });
}

int RunAutoplayCommand(const CommandLine& cl, std::ostream& out) {
    return PlayGame(cl, out, [&](engine::Engine& e) {
        // Only the build list is checked here; RunAutoplay does the load and the first frame
        // itself, so doing it here would boot the scene twice.
        if (e.Scenes().BuildList().empty()) {
            engine::Log::Error("autoplay: the build list is empty; nothing to boot");
            return 1;
        }
        return RunAutoplay(e, AutoplayOptions{.levels = cl.levels, .mode = cl.mode, .refuseBoss = cl.refuseBoss}, out);
    });
}

// These overloads send the report to standard output; the ones taking a stream let a caller
// collect it.
int RunScene(const CommandLine& cl) {
    return RunScene(cl, std::cout);
}
int CheckContent(const CommandLine& cl) {
    return CheckContent(cl, std::cout);
}
int PrintPrefs(const CommandLine& cl) {
    return PrintPrefs(cl, std::cout);
}

}  // namespace soak
