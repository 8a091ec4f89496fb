#include "app/Autoplay.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "app/CoverBot.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/LevelSelection.h"

namespace soak {
namespace {

constexpr double kFrame = 1.0 / 60.0;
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

class Bot {
public:
    Bot(engine::Engine& e, std::ostream& out) : engine_(e), out_(out) {}

    std::string SceneName() const {
        engine::Scene* s = engine_.Scenes().Active();
        return s ? s->Name() : "";
    }

    /// One frame; reports a change of the active scene.
    void Frame() {
        engine_.Step(kFrame);
        const std::string now = SceneName();
        if (now != lastScene_) {
            out_ << "scene " << now << "\n";
            lastScene_ = now;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool Until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool UntilScene(const std::string& name, double seconds) {
        return Until([&] { return SceneName() == name; }, seconds);
    }
    bool Tap(const std::string& path) {
        const engine::UiResult r = engine::UiInput::Tap(path);
        if (r.status != engine::UiResult::Status::Ok) {
            out_ << "autoplay: cannot tap " << path << ": " << r.message << "\n";
            return false;
        }
        return true;
    }

    /// The highest unlocked level of the cover list: the one a player moving forward picks.
    int NextUnlockedLevel() const {
        engine::SceneObject* list = engine_.Find(kCoverList, true);
        auto* selection = list ? list->GetComponent<game::LevelSelection>() : nullptr;
        if (!selection) return 0;
        int best = 0;
        for (const auto& level : selection->levels) {
            const bool unlocked = engine::Prefs::GetInt(game::keys::LevelLocked(kModeName, level.id)) == 1 ||
                                  game::keys::Get(game::keys::AllLevelsUnlocked) == 1;
            if (unlocked && level.id > best) best = level.id;
        }
        return best;
    }

    /// From Home to a started cover level. False (with a line saying why) when the road is blocked.
    bool StartNextCoverLevel(int& levelId) {
        if (!UntilScene("Home", 20)) return Blocked("Home never came");
        Frames(2);
        if (!Tap("/Canvas/MainMenu/Levels")) return false;
        Frames(1);
        if (!Tap("/Canvas/LevelSelection/ModeSelector/CasualCard") ||
            !Tap("/Canvas/LevelSelection/ModeSelector/Select"))
            return false;
        Frames(2);
        levelId = NextUnlockedLevel();
        if (levelId == 0) return Blocked("no unlocked cover level");
        if (!Tap(std::string(kCoverList) + "/LevelContent/LevelToggle" + std::to_string(levelId)) ||
            !Tap(std::string(kCoverList) + "/UnlockedUI/PlayButton"))
            return false;
        if (!UntilScene("CoverSceneUpdate", 10)) return Blocked("the cover scene did not load");
        out_ << "level " << levelId << " start (" << kModeName << ")\n";
        return true;
    }

    bool Blocked(const std::string& why) {
        out_ << "autoplay: " << why << " (scene " << SceneName() << ")\n";
        return false;
    }

    void Totals() {
        out_ << "coins " << game::keys::Get(game::keys::TotalCoins) << ", keys " << game::keys::Get(game::keys::Keys)
             << "\n";
    }

private:
    engine::Engine& engine_;
    std::ostream& out_;
    std::string lastScene_;
};

}  // namespace

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out) {
    Bot bot(engine, out);
    engine.Scenes().Load(0);
    bot.Frame();
    int levelId = 0;
    if (!bot.StartNextCoverLevel(levelId)) {
        bot.Totals();
        return 1;
    }
    CoverBot cover(engine);
    const CoverBot::FrameFn frame = [&bot] { bot.Frame(); };
    int completed = 0;
    int retries = 0;  // of the level being played
    int totalRetries = 0;
    while (completed < options.levels) {
        const CoverPlayResult result = cover.Play(frame);
        levelId = result.levelId;
        out << "level " << levelId << " " << CoverOutcomeName(result.outcome) << " (" << result.presses << " presses, "
            << FormatSeconds(result.realSeconds) << " s)\n";
        if (result.outcome == CoverOutcome::TimedOut) {
            break;
        }
        if (result.outcome == CoverOutcome::Complete) {
            ++completed;
            retries = 0;
            if (completed == options.levels) break;
            if (!bot.Tap(cover.NextButtonPath())) {
                break;
            }
            // "Next" resets the level in place; the new level is known once the level flow moves the selection.
            const int before = levelId;
            bot.Until([&] { return game::keys::Get(game::keys::SelectedLevelId) != before; }, kNextLevelSeconds);
            levelId = game::keys::Get(game::keys::SelectedLevelId);
            out << "level " << levelId << " start (" << kModeName << ")\n";
            continue;
        }
        if (retries == kMaxRetries) {
            out << "autoplay: level " << levelId << " failed " << kMaxRetries + 1 << " times; giving up\n";
            break;
        }
        ++retries;
        ++totalRetries;
        if (!bot.Tap(cover.RestartButtonPath())) {
            break;
        }
        out << "level " << levelId << " restart (retry " << retries << " of " << kMaxRetries << ")\n";
    }
    out << "levels completed " << completed << " of " << options.levels << ", retries " << totalRetries << "\n";
    bot.Totals();
    return completed == options.levels ? 0 : 1;
}

}  // namespace soak
