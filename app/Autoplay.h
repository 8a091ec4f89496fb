#pragma once
// The autoplay bot: plays the game the way a player would, through the real widgets, from the boot. Each mode has its
// own road (AutoplayModes.h); the cover mode is the default.

#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace soak {

struct AutoplayOptions {
    /// Levels to play in a row, in the modes that have levels.
    int levels = 1;
    /// One of AutoplayModeNames().
    std::string mode = "cover";
    /// The cover mode's boss offers are refused instead of accepted.
    bool refuseBoss = false;
};

/// The modes autoplay can play, in the order `--help` lists them.
std::vector<std::string> AutoplayModeNames();

/// Returns the process exit code: 0 when the mode was played to the end asked for, 2 for an unknown mode.
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out);

}  // namespace soak
