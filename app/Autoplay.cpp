/*
 * Picks a road from a fixed table by its mode name and runs it on a fresh driver, handing back the
 * road's exit code. The mode list is built from the same table, so a new row is both playable and
 * listed.
 */
#include "app/Autoplay.h"

#include <ostream>

#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace soak {
namespace {

struct AutoplayRoad {
    const char* mode;
    int (*run)(AutoplayDriver&, const AutoplayOptions&);
};

constexpr AutoplayRoad kRoads[] = {
    {"cover", RunCoverAutoplay}, {"team", RunTeamAutoplay},   {"enemywave", RunEnemyWaveAutoplay},
    {"waves", RunWavesAutoplay}, {"story", RunStoryAutoplay}, {"older", RunOlderAutoplay},
};

}  // namespace

std::vector<std::string> AutoplayModeNames() {
    std::vector<std::string> names;
    for (const AutoplayRoad& road : kRoads) names.emplace_back(road.mode);
    return names;
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out) {
    for (const AutoplayRoad& road : kRoads) {
        if (options.mode != road.mode) continue;
        AutoplayDriver driver(engine, out);
        // The load needs a frame to take effect, so the road starts after the first scene's step,
        // not before it.
        engine.Scenes().Load(0);
        driver.Frame();
        return road.run(driver, options);
    }
    out << "autoplay: no mode \"" << options.mode << "\"\n";
    return 2;
}

}  // namespace soak
