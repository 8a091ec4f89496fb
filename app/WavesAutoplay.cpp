// The waves mode's road: through Home and the mode picker to "Waves", then each level played as a player would: the
// finger held on the turret's touch panel and dragged to turn the gun toward the nearest living enemy. After a win
// "Next" (on the last level "Play from start") loads the following level; after a loss "Restart" (a few retries per
// level, then it gives up). A line per level start and result, then the totals.

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiInput.h"
#include "game/waves/EnemyControllerWaves.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/StaticFPSController.h"
#include "game/waves/StaticFPSMobileController.h"

namespace soak {
namespace {

constexpr const char* kTouchPanel = "/Canvas/TouchPanel";
constexpr const char* kWinPanel = "/Canvas/LevelCompletePanel";
constexpr const char* kLosePanel = "/Canvas/LevelFailedPanel";
/// Failed tries of one level that are restarted before the bot gives up.
constexpr int kMaxRetries = 3;
/// Game seconds one level may take before the bot gives up on it.
constexpr double kLevelSeconds = 600.0;
/// Seconds from a level's end to its panel, and a little more.
constexpr double kPanelSeconds = 6.0;
/// The largest drag step, pixels per frame.
constexpr float kMaxDragStep = 60.0f;

std::string FormatSeconds(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    return buf;
}

game::LevelManagerWaves* Manager() {
    return game::LevelManagerWaves::Instance.Get();
}

/// Whether soaking `enemy` still counts toward the level's targets (regular kids, then the bosses).
bool StillNeeded(const game::EnemyControllerWaves& enemy) {
    using game::LevelManagerWaves;
    if (enemy.enemyType == game::EnemyControllerWaves::EnemyType::Boss)
        return LevelManagerWaves::_killCountBoss < LevelManagerWaves::_killingTargetBoss;
    return LevelManagerWaves::_killCount < LevelManagerWaves::_killingTarget;
}

/// The living enemy nearest the gun among those still needed (any living one when none is); null when none lives.
game::EnemyControllerWaves* NearestEnemy(engine::Engine& engine, engine::Vec3 from) {
    game::EnemyControllerWaves* best = nullptr;
    float bestDistance = 1e9f;
    bool bestNeeded = false;
    for (game::EnemyControllerWaves* enemy : engine.FindObjectsOfType<game::EnemyControllerWaves>()) {
        if (enemy->IsDead()) continue;
        const bool needed = StillNeeded(*enemy);
        if (bestNeeded && !needed) continue;
        if (needed && !bestNeeded) bestDistance = 1e9f;
        bestNeeded = bestNeeded || needed;
        const float d = engine::math::Distance(enemy->GetTransform().Position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

/// One frame's drag toward the nearest enemy: the pixels that turn the gun by the missing yaw, capped.
float AimDrag(engine::Engine& engine) {
    auto* turret = engine.FindObjectOfType<game::StaticFPSController>();
    auto* panel = engine.FindObjectOfType<game::StaticFPSMobileController>();
    engine::Transform* pivot = turret ? turret->gunPivot.Get() : nullptr;
    if (!pivot || !panel || panel->rotSpeed <= 0.0f) return 0.0f;
    game::EnemyControllerWaves* target = NearestEnemy(engine, pivot->Position());
    if (!target) return 0.0f;
    const engine::Vec3 to = target->GetTransform().Position() - pivot->Position();
    const float wanted = std::atan2(to.x, to.z) * engine::math::Rad2Deg;
    const float missing = engine::math::WrapAngle180(wanted - engine::math::WrapAngle180(pivot->LocalEulerAngles().y));
    const float pixels = missing / (panel->rotSpeed * static_cast<float>(AutoplayDriver::kFrame));
    return engine::math::Clamp(pixels, -kMaxDragStep, kMaxDragStep);
}

enum class LevelOutcome { Won, Lost, TimedOut };

/// Plays the running level to its end: press, then drag toward the nearest enemy every frame, holding fire.
LevelOutcome PlayLevel(AutoplayDriver& driver) {
    engine::UiInput::Down(kTouchPanel);
    const bool ended = driver.Until(
        [&] {
            if (game::LevelManagerWaves* manager = Manager(); manager && manager->LevelEnded()) return true;
            if (const float dx = AimDrag(driver.Engine()); std::abs(dx) > 0.01f) engine::UiInput::MoveBy(dx, 0.0f);
            return false;
        },
        kLevelSeconds);
    engine::UiInput::Release();
    if (!ended) return LevelOutcome::TimedOut;
    auto* turret = driver.Engine().FindObjectOfType<game::StaticFPSController>();
    return turret && turret->IsDead() ? LevelOutcome::Lost : LevelOutcome::Won;
}

bool PanelShown(AutoplayDriver& driver, const char* path) {
    engine::SceneObject* panel = driver.Engine().Find(path, true);
    return panel && panel->ActiveInHierarchy();
}

/// Taps `button` on the panel at `panel` once it shows, and waits for the fresh level; false when blocked.
bool LeaveThrough(AutoplayDriver& driver, const char* panel, const std::string& button) {
    if (!driver.Until([&] { return PanelShown(driver, panel); }, kPanelSeconds))
        return driver.Blocked(std::string(panel) + " never showed");
    game::LevelManagerWaves* before = Manager();
    if (!driver.Tap(std::string(panel) + "/" + button)) return false;
    if (!driver.Until([&] { return Manager() && Manager() != before; }, 10.0))
        return driver.Blocked("the next waves level did not load");
    driver.Frames(2);
    return true;
}

/// "Next", or "PlayFromStart" once the last level of the table has been won.
std::string WinButton(AutoplayDriver& driver) {
    const std::string panel = kWinPanel;
    driver.Until([&] { return PanelShown(driver, kWinPanel); }, kPanelSeconds);
    return PanelShown(driver, (panel + "/PlayFromStart").c_str()) ? "PlayFromStart" : "Next";
}

bool StartWaves(AutoplayDriver& driver) {
    if (!driver.UntilScene("Home", 20)) return driver.Blocked("Home never came");
    driver.Frames(2);
    if (!driver.Tap("/Canvas/MainMenu/Levels")) return false;
    driver.Frames(1);
    if (!driver.Tap("/Canvas/LevelSelection/ModeSelector/WavesCard") ||
        !driver.Tap("/Canvas/LevelSelection/ModeSelector/Select"))
        return false;
    if (!driver.UntilScene("Waves", 15)) return driver.Blocked("the waves scene did not load");
    if (!driver.Until([] { return Manager() != nullptr; }, 5.0)) return driver.Blocked("no waves level manager");
    driver.Frames(2);
    return true;
}

}  // namespace

int RunWavesAutoplay(AutoplayDriver& driver, const AutoplayOptions& options) {
    std::ostream& out = driver.Out();
    if (!StartWaves(driver)) {
        driver.Totals();
        return 1;
    }
    int completed = 0;
    int retries = 0;
    int totalRetries = 0;
    int kills = 0;
    while (completed < options.levels) {
        game::LevelManagerWaves* manager = Manager();
        if (!manager) break;
        const int levelId = manager->CurrentLevel().id;
        const double started = engine::Time::TimeSinceStart();
        out << "level " << levelId << " start (Waves)\n";
        const LevelOutcome outcome = PlayLevel(driver);
        const int levelKills = game::LevelManagerWaves::_killCount + game::LevelManagerWaves::_killCountBoss;
        kills += levelKills;
        const char* name = outcome == LevelOutcome::Won    ? "complete"
                           : outcome == LevelOutcome::Lost ? "failed"
                                                           : "timed out";
        out << "level " << levelId << " " << name << " (" << levelKills << " kills, "
            << FormatSeconds(engine::Time::TimeSinceStart() - started) << " s)\n";
        if (outcome == LevelOutcome::TimedOut) break;
        if (outcome == LevelOutcome::Won) {
            ++completed;
            retries = 0;
            // Also after the last level asked for: "Next" is what saves the following level.
            const bool moved = LeaveThrough(driver, kWinPanel, WinButton(driver));
            if (completed == options.levels || !moved) break;
            continue;
        }
        if (retries == kMaxRetries) {
            out << "autoplay: level " << levelId << " failed " << kMaxRetries + 1 << " times; giving up\n";
            break;
        }
        ++retries;
        ++totalRetries;
        if (!LeaveThrough(driver, kLosePanel, "Restart")) break;
        out << "level " << levelId << " restart (retry " << retries << " of " << kMaxRetries << ")\n";
    }
    out << "levels completed " << completed << " of " << options.levels << ", retries " << totalRetries << ", kills "
        << kills << "\n";
    driver.Totals();
    return completed == options.levels ? 0 : 1;
}

}  // namespace soak
