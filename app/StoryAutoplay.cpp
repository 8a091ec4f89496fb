// The story mode's road: through Home to the story level list, the highest unlocked level into "Gameplay", played
// with the StoryBot; then on through "level_complete": "Next" after a won level, "Restart" after a lost one (a few
// retries per level, then it gives up). A line per level start and result.

#include <ostream>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "app/StoryBot.h"
#include "engine/core/Engine.h"
#include "game/foundation/GameSettings.h"

namespace soak {
namespace {

constexpr const char* kModeName = "StoryMode";
constexpr const char* kStoryList = "/Canvas/LevelSelection/LevelLists/StoryLevelList";
constexpr int kMaxRetries = 3;
/// Game seconds the loading screens may take.
constexpr double kLoadSeconds = 20.0;

bool StartFromHome(AutoplayDriver& driver) {
    return driver.StartHighestUnlockedLevel("StoryCard", kStoryList, kModeName) != 0;
}

/// Waits for "Gameplay" and says which level starts.
bool EnterLevel(AutoplayDriver& driver) {
    if (!driver.UntilScene("Gameplay", kLoadSeconds)) return driver.Blocked("the story scene did not load");
    driver.Out() << "level " << game::GameSettings::SelectedLevelId() << " start (" << kModeName << ")\n";
    return true;
}

}  // namespace

int RunStoryAutoplay(AutoplayDriver& driver, const AutoplayOptions& options) {
    std::ostream& out = driver.Out();
    if (!StartFromHome(driver) || !EnterLevel(driver)) {
        driver.Totals();
        return 1;
    }
    StoryBot bot(driver.Engine());
    const StoryBot::FrameFn frame = [&driver] { driver.Frame(); };
    int completed = 0;
    int retries = 0;
    while (completed < options.levels) {
        const StoryPlayResult result = bot.Play(frame);
        out << "level " << result.levelId << " " << StoryOutcomeName(result.outcome) << " (" << result.shots
            << " shots, " << static_cast<int>(result.scaledSeconds) << " s)\n";
        if (result.outcome == StoryOutcome::TimedOut) break;
        driver.Frames(2);
        if (result.outcome == StoryOutcome::Complete) {
            ++completed;
            retries = 0;
            if (completed == options.levels || !driver.Tap(StoryBot::kNextButton) || !EnterLevel(driver)) break;
            continue;
        }
        if (retries == kMaxRetries) {
            out << "autoplay: level " << result.levelId << " failed " << kMaxRetries + 1 << " times; giving up\n";
            break;
        }
        ++retries;
        const bool restarted = driver.Tap(StoryBot::kFailedRestart) || driver.Tap(StoryBot::kTimesUpRestart);
        if (!restarted || !EnterLevel(driver)) break;
    }
    out << "levels completed " << completed << " of " << options.levels << "\n";
    driver.Totals();
    return completed == options.levels ? 0 : 1;
}

}  // namespace soak
