#pragma once
// The autoplay bot: plays the game the way a player would, through the real widgets. It boots, goes through Home to
// the cover mode's level list, picks the next unlocked level and plays it with the CoverBot, then goes on in place:
// "Next" on the complete panel for the following level, "Restart" on the failed panel (a few retries per level, then
// it gives up). It prints a line per scene change and per level start, completion, failure and restart, and the
// coin and key totals at the end.

#include <iosfwd>

namespace engine {
class Engine;
}

namespace soak {

struct AutoplayOptions {
    int levels = 1;
};

/// Returns the process exit code: 0 when the asked-for number of levels was completed.
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out);

}  // namespace soak
