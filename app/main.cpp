// soaksquad: the game's executable. Headless commands for now:
//   soaksquad [--data DIR] [--content DIR] [--seed N] run-scene NAME --seconds S
//   soaksquad [--data DIR] check-content
//   soaksquad [--data DIR] prefs
//   soaksquad [--data DIR] [--seed N] script FILE
//   soaksquad [--data DIR] [--seed N] autoplay [--levels N]
// Options may stand before or after the subcommand.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "app/Commands.h"

int main(int argc, char** argv) {
    soak::CommandLine cl;
    CLI::App app{"Soak Squad: water-gun battles (headless driver)", "soaksquad"};
    app.require_subcommand(1);
    app.option_defaults()->always_capture_default();

    auto addCommon = [&cl](CLI::App& target) {
        target.add_option("--data", cl.dataDir, "Folder of the player's progress (default $XDG_DATA_HOME/soaksquad)");
        target.add_option("--content", cl.contentDir, "The game's content folder");
        target.add_option("--seed", cl.seed, "Seed of the random source");
    };
    addCommon(app);

    CLI::App* runScene = app.add_subcommand("run-scene", "Run one scene headless at a fixed 1/60 s step");
    runScene->add_option("name", cl.sceneName, "Scene name from content/scenes/build.json")->required();
    runScene->add_option("--seconds", cl.seconds, "Seconds of game time to run")->check(CLI::Range(0.0, 86400.0));
    addCommon(*runScene);

    CLI::App* check = app.add_subcommand("check-content", "Load every scene and template and report content errors");
    addCommon(*check);

    CLI::App* script = app.add_subcommand("script", "Boot the game headless and follow an input script");
    script->add_option("file", cl.scriptFile, "The script: one command a line")->required();
    addCommon(*script);

    CLI::App* autoplay = app.add_subcommand("autoplay", "A bot plays the game through its widgets, from the boot");
    autoplay->add_option("--levels", cl.levels, "Cover levels to play in a row")->check(CLI::Range(1, 1000));
    addCommon(*autoplay);

    CLI::App* prefs = app.add_subcommand("prefs", "Print every stored key: key, type and value, tab-separated");
    addCommon(*prefs);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "soaksquad: " << e.what() << "\n\n" << app.help();
        return 2;
    }

    if (*runScene) return soak::RunScene(cl);
    if (*check) return soak::CheckContent(cl);
    if (*prefs) return soak::PrintPrefs(cl);
    if (*script) return soak::RunScriptFile(cl, std::cout);
    if (*autoplay) return soak::RunAutoplayCommand(cl, std::cout);
    std::cerr << app.help();
    return 2;
}
