// The cover mode's road: through Home to the cover mode's level list, the next unlocked level played with the
// CoverBot, then on in place: "Next" on the complete panel for the following level, "Restart" on the failed panel (a
// few retries per level, then it gives up). The boss offer (every fourth level) is accepted and the boss level played
// before "Next", or refused with `refuseBoss`. A line per level and boss level start, completion, failure and
// restart, and per boss offer.

#include <cstdio>
#include <ostream>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "app/CoverBot.h"
#include "engine/core/Engine.h"
#include "game/foundation/PrefKeys.h"

namespace soak {
namespace {

constexpr const char* kModeName = "CasualMode";
constexpr const char* kCoverList = "/Canvas/LevelSelection/LevelLists/CoverLevelList";
/// Failed tries of one level that are restarted before the bot gives up.
constexpr int kMaxRetries = 3;
/// Real seconds "Next" may take to move the selection to the following level.
constexpr double kNextLevelSeconds = 15.0;

std::string FormatSeconds(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    return buf;
}

/// From Home to a started cover level. False (with a line saying why) when the road is blocked.
bool StartNextCoverLevel(AutoplayDriver& driver, int& levelId) {
    levelId = driver.StartHighestUnlockedLevel("CasualCard", kCoverList, kModeName);
    if (levelId == 0) return false;
    if (!driver.UntilScene("CoverSceneUpdate", 10)) return driver.Blocked("the cover scene did not load");
    driver.Out() << "level " << levelId << " start (" << kModeName << ")\n";
    return true;
}

}  // namespace

int RunCoverAutoplay(AutoplayDriver& driver, const AutoplayOptions& options) {
    std::ostream& out = driver.Out();
    int levelId = 0;
    if (!StartNextCoverLevel(driver, levelId)) {
        driver.Totals();
        return 1;
    }
    CoverBot cover(driver.Engine());
    const CoverBot::FrameFn frame = [&driver] { driver.Frame(); };
    int completed = 0;
    int bossesWon = 0;
    int bossLevel = 0;  // the boss level being played, 0 for an ordinary level
    int retries = 0;    // of the level being played
    int totalRetries = 0;
    // "Next" on the complete panel: false when the panel or its button is missing.
    auto next = [&] {
        if (!driver.Tap(cover.NextButtonPath())) return false;
        // "Next" resets the level in place; the new level is known once the level flow moves the selection.
        const int before = levelId;
        driver.Until([&] { return game::keys::Get(game::keys::SelectedLevelId) != before; }, kNextLevelSeconds);
        levelId = game::keys::Get(game::keys::SelectedLevelId);
        out << "level " << levelId << " start (" << kModeName << ")\n";
        return true;
    };
    while (completed < options.levels || bossLevel != 0) {
        const CoverPlayResult result = cover.Play(frame);
        levelId = result.levelId;
        const std::string played =
            bossLevel != 0 ? "boss level " + std::to_string(bossLevel) : "level " + std::to_string(levelId);
        out << played << " "
            << CoverOutcomeName(result.outcome == CoverOutcome::BossOffer ? CoverOutcome::Complete : result.outcome)
            << " (" << result.presses << " presses, " << FormatSeconds(result.realSeconds) << " s)\n";
        if (result.outcome == CoverOutcome::TimedOut) break;
        if (result.outcome == CoverOutcome::BossOffer) {
            // The ordinary level was won; the offer stands in place of its complete panel.
            ++completed;
            retries = 0;
            const int offered = game::keys::Get(game::keys::BossChallengeLevel);
            out << "boss offer: boss level " << offered << "\n";
            if (options.refuseBoss) {
                if (!driver.Tap(cover.RefuseBossButtonPath())) break;
                out << "boss level " << offered << " refused\n";
                if (!driver.Until([] { return CoverBot::CompletePanelOpen(); }, 5.0)) {
                    driver.Blocked("no complete panel after the refusal");
                    break;
                }
                if (completed == options.levels || !next()) break;
                continue;
            }
            if (!driver.Tap(cover.AcceptBossButtonPath())) break;
            bossLevel = offered;
            out << "boss level " << bossLevel << " start (" << kModeName << ")\n";
            continue;
        }
        if (result.outcome == CoverOutcome::Complete) {
            retries = 0;
            if (bossLevel != 0) {
                ++bossesWon;
                bossLevel = 0;
            } else {
                ++completed;
            }
            if (completed == options.levels || !next()) break;
            continue;
        }
        if (retries == kMaxRetries) {
            out << "autoplay: " << played << " failed " << kMaxRetries + 1 << " times; giving up\n";
            break;
        }
        ++retries;
        ++totalRetries;
        if (!driver.Tap(cover.RestartButtonPath())) break;
        out << played << " restart (retry " << retries << " of " << kMaxRetries << ")\n";
    }
    out << "levels completed " << completed << " of " << options.levels << ", boss levels won " << bossesWon
        << ", retries " << totalRetries << "\n";
    driver.Totals();
    return completed == options.levels && bossLevel == 0 ? 0 : 1;
}

}  // namespace soak
