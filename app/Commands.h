#pragma once
// The executable's subcommands, kept apart from the command-line parser so tests can call them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace soak {

struct CommandLine {
    std::string dataDir;     ///< empty: $XDG_DATA_HOME/soaksquad (or ~/.local/share/soaksquad)
    std::string contentDir;  ///< empty: $SOAK_CONTENT_DIR, else the content folder of the source tree
    uint64_t seed = 0x5eed;
    std::string sceneName;
    double seconds = 10.0;
    std::string scriptFile;
    int levels = 1;
    std::string mode = "cover";  ///< autoplay's mode
    bool refuseBoss = false;     ///< autoplay refuses the cover mode's boss offers
};

/// The exit code of a run whose progress could not be saved (the last line on stderr says where and why).
constexpr int kExitUnsaved = 3;

std::filesystem::path ResolveDataDir(const CommandLine& cl);
std::filesystem::path ResolveContentDir(const CommandLine& cl);

/// Boots the game (engine and game components), runs `play` on it and shuts it down. Progress that could not be
/// saved even by the shutdown's retries is said in the last line, once the engine is gone, and turns the exit code
/// into kExitUnsaved.
int PlayGame(const CommandLine& cl, std::ostream& out, const std::function<int(engine::Engine&)>& play);
/// The whole script, or why it cannot be read (a folder, a missing or unreadable file).
bool ReadScript(const std::string& path, std::string& text, std::string& problem);

/// Each returns the process exit code. The commands that play (run-scene, script, autoplay) log the seed in use
/// first, and end with kExitUnsaved when the player's progress could not be saved.
int RunScene(const CommandLine& cl, std::ostream& out);
int CheckContent(const CommandLine& cl, std::ostream& out);
/// Lists the stored keys from a read-only look (nothing is created or moved). A fresh player (no store yet) is said
/// on stderr, with exit 0; a store that cannot be read is said on stderr, with exit 1.
int PrintPrefs(const CommandLine& cl, std::ostream& out);
/// Boots the game from the first scene of the build and follows the input script (see ScriptRunner.h).
int RunScriptFile(const CommandLine& cl, std::ostream& out);
/// The bot that plays the game through its widgets (see Autoplay.h).
int RunAutoplayCommand(const CommandLine& cl, std::ostream& out);
int RunScene(const CommandLine& cl);
int CheckContent(const CommandLine& cl);
int PrintPrefs(const CommandLine& cl);

}  // namespace soak
