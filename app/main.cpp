// soaksquad: the game's executable. Headless commands:
//   soaksquad [--data DIR] [--content DIR] [--seed N] run-scene NAME --seconds S
//   soaksquad [--data DIR] check-content
//   soaksquad [--data DIR] prefs
//   soaksquad [--content DIR] cover-tools [--scene NAME] [--add-enemies TEMPLATE...] [--check]
//   soaksquad [--data DIR] [--seed N] script FILE
//   soaksquad [--data DIR] [--seed N] autoplay [--mode NAME] [--levels N] [--refuse-boss]
// And in a window (SDL2 + OpenGL):
//   soaksquad [--data DIR] [--seed N] play [--scene NAME] [--width W --height H] [--fullscreen]
//   soaksquad [--data DIR] [--seed N] screenshot --scene NAME [--script FILE] [--bot] --seconds S --out FILE.png
// Options may stand before or after the subcommand.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Commands.h"
#include "app/CoverTools.h"
#include "app/WindowCommands.h"

namespace {

/// A folder name: an empty one would silently fall back to the player's real default folder.
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "");

/// NaN passes a range check (every comparison with it is false), infinities have no frame count.
const CLI::Validator kFinite(
    [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return end != text.c_str() && !std::isfinite(value) ? "must be a finite number" : std::string();
    },
    "");

/// A seed in decimal, or hexadecimal after "0x", that fits in 64 bits. Rewritten to decimal for the parser, which
/// would otherwise wrap a negative number and saturate one that is too large.
const CLI::Validator kSeed(
    [](std::string& text) {
        const bool hex = text.starts_with("0x") || text.starts_with("0X");
        const char* first = text.data() + (hex ? 2 : 0);
        const char* last = text.data() + text.size();
        uint64_t value = 0;
        const auto [end, ec] = std::from_chars(first, last, value, hex ? 16 : 10);
        if (first == last || ec != std::errc() || end != last)
            return std::string("must be a whole number from 0 to 18446744073709551615 (or 0x and hex digits)");
        text = std::to_string(value);
        return std::string();
    },
    "");

/// CLI11 says "A subcommand is required" also for a word that names none; say which word it was.
std::string UnknownSubcommand(const CLI::App& app) {
    if (!app.get_subcommands().empty()) return {};
    for (const std::string& word : app.remaining())
        if (!word.starts_with("-")) return "unknown subcommand \"" + word + "\"";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    soak::CommandLine cl;
    soak::WindowCommandLine window;
    CLI::App app{"Soak Squad: water-gun battles (headless driver)", "soaksquad"};
    app.require_subcommand(1);
    app.option_defaults()->always_capture_default();

    auto addCommon = [&cl](CLI::App& target) {
        target.add_option("--data", cl.dataDir, "Folder of the player's progress (default $XDG_DATA_HOME/soaksquad)")
            ->check(kNotEmpty);
        target.add_option("--content", cl.contentDir, "The game's content folder")->check(kNotEmpty);
        target.add_option("--seed", cl.seed, "Seed of the random source")->transform(kSeed);
    };
    addCommon(app);

    CLI::App* runScene = app.add_subcommand("run-scene", "Run one scene headless at a fixed 1/60 s step");
    runScene->add_option("name", cl.sceneName, "Scene name from content/scenes/build.json")->required();
    runScene->add_option("--seconds", cl.seconds, "Seconds of game time to run")
        ->check(kFinite)
        ->check(CLI::Range(0.0, 86400.0));
    addCommon(*runScene);

    CLI::App* check = app.add_subcommand("check-content", "Load every scene and template and report content errors");
    addCommon(*check);

    CLI::App* script = app.add_subcommand("script", "Boot the game headless and follow an input script");
    script->add_option("file", cl.scriptFile, "The script: one command a line")->required();
    addCommon(*script);

    CLI::App* autoplay = app.add_subcommand("autoplay", "A bot plays the game through its widgets, from the boot");
    autoplay->add_option("--mode", cl.mode, "The mode to play")->check(CLI::IsMember(soak::AutoplayModeNames()));
    autoplay->add_option("--levels", cl.levels, "Levels to play in a row, in modes with levels")
        ->check(CLI::Range(1, 1000));
    autoplay->add_flag("--refuse-boss", cl.refuseBoss, "Refuse the cover mode's boss offers (accepted by default)");
    addCommon(*autoplay);

    soak::CoverToolsOptions coverTools;
    CLI::App* tools = app.add_subcommand("cover-tools",
                                         "Level designer's tools on a cover scene file: enemy table from templates, "
                                         "level order, environment names, enemy sizes");
    tools->add_option("--scene", coverTools.scene, "The scene, by name");
    tools->add_option("--add-enemies", coverTools.addEnemies, "Templates whose enemy records are appended");
    tools->add_flag("--check", coverTools.check, "Write nothing; exit 1 when the tools would change the file");
    addCommon(*tools);
    auto addWindow = [&window](CLI::App& target) {
        target.add_option("--width", window.width, "Window width in pixels")->check(CLI::Range(16, 16384));
        target.add_option("--height", window.height, "Window height in pixels")->check(CLI::Range(16, 16384));
    };
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (mouse as touch, Escape as back)");
    play->add_option("--scene", cl.sceneName, "Start in this scene instead of the boot scene");
    play->add_flag("--fullscreen", window.fullscreen, "Fill the screen");
    addWindow(*play);
    addCommon(*play);

    CLI::App* screenshot = app.add_subcommand("screenshot", "Draw one frame of a scene (or a script's end) to a PNG");
    screenshot->add_option("--scene", cl.sceneName, "Scene name from content/scenes/build.json");
    screenshot->add_option("--script", cl.scriptFile, "An input script to follow first (see the script command)");
    screenshot->add_option("--seconds", cl.seconds, "Seconds of game time to run before the frame")
        ->check(kFinite)
        ->check(CLI::Range(0.0, 86400.0));
    screenshot->add_flag("--bot", window.bot, "Let the cover bot play the level to its result panel first");
    screenshot->add_option("--out", window.outFile, "The PNG to write")->required()->check(kNotEmpty);
    addWindow(*screenshot);
    addCommon(*screenshot);

    CLI::App* prefs = app.add_subcommand("prefs", "Print every stored key: key, type and value, tab-separated");
    addCommon(*prefs);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        const std::string unknown = UnknownSubcommand(app);
        std::cerr << "soaksquad: " << (unknown.empty() ? e.what() : unknown) << "\n\n" << app.help();
        return 2;
    }

    if (*runScene) return soak::RunScene(cl);
    if (*check) return soak::CheckContent(cl);
    if (*prefs) return soak::PrintPrefs(cl);
    if (*tools) return soak::RunCoverTools(cl, coverTools, std::cout, std::cerr);
    if (*script) return soak::RunScriptFile(cl, std::cout);
    if (*autoplay) return soak::RunAutoplayCommand(cl, std::cout);
    if (*play) return soak::RunPlay(cl, window, std::cout);
    if (*screenshot) return soak::RunScreenshot(cl, window, std::cout);
    std::cerr << app.help();
    return 2;
}
