#pragma once
// The autoplay bot: plays the game the way a player would, through the real widgets. It boots, goes through Home to
// the cover mode's level list, picks the next unlocked level and plays it, printing a line per scene change and per
// level start, completion or failure, and the coin and key totals at the end.

#include <iosfwd>

namespace engine {
class Engine;
}

namespace soak {

struct AutoplayOptions {
    int levels = 1;
};

/// Returns the process exit code: 0 when every asked-for level was started (and played where the mode allows).
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out);

}  // namespace soak
