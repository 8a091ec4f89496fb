#include "app/Autoplay.h"

#include <functional>
#include <ostream>
#include <string>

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
    int started = 0;
    for (int i = 0; i < options.levels; ++i) {
        int levelId = 0;
        if (!bot.StartNextCoverLevel(levelId)) break;
        ++started;
        // The cover scene's level flow is not in the game yet: its scene only leads back to Home.
        out << "level " << levelId << " not played: the cover fight is not built yet\n";
        break;
    }
    bot.Totals();
    return started > 0 ? 0 : 1;
}

}  // namespace soak
