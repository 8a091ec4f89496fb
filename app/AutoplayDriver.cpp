/*
 * Steps the engine and waits on game state for the autoplay roads, printing what happens as it
 * goes. Waiting goes through Until, which goes through Frame, so a scene change during a wait is
 * still reported. Tap and Blocked print their reason and give false, which lets a caller chain
 * steps with || and stop at the first that fails.
 */
#include "app/AutoplayDriver.h"

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/LevelSelection.h"

namespace soak {
namespace {

/// Game seconds the boot and loading screens may take to reach Home.
constexpr double kHomeSeconds = 20.0;

/// The highest unlocked level of a level list.
int HighestUnlockedLevel(engine::Engine& engine, const std::string& list, const std::string& mode) {
    engine::SceneObject* object = engine.Find(list, true);
    auto* selection = object ? object->GetComponent<game::LevelSelection>() : nullptr;
    // 0 stands for "nothing to play", both here and in the caller, so a level needs an id above 0
    // to be picked.
    if (!selection) return 0;
    int best = 0;
    for (const auto& level : selection->levels) {
        // A stored 1 means unlocked, whatever the key's name suggests; the all-levels flag opens
        // the whole list.
        const bool unlocked = engine::Prefs::GetInt(game::keys::LevelLocked(mode, level.id)) == 1 ||
                              game::keys::Get(game::keys::AllLevelsUnlocked) == 1;
        if (unlocked && level.id > best) best = level.id;
    }
    return best;
}

}  // namespace

std::string AutoplayDriver::SceneName() const {
    engine::Scene* s = engine_.Scenes().Active();
    return s ? s->Name() : "";
}

void AutoplayDriver::Frame() {
    engine_.Step(kFrame);
    const std::string now = SceneName();
    // lastScene_ starts empty, so the first scene loaded counts as a change and is printed too.
    if (now != lastScene_) {
        out_ << "scene " << now << "\n";
        lastScene_ = now;
    }
}

void AutoplayDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

bool AutoplayDriver::Until(const std::function<bool()>& done, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no frame. With
    // `seconds` at 0, one frame still runs, and the test after the loop sees its result.
    for (double t = 0; t <= seconds; t += kFrame) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool AutoplayDriver::UntilScene(const std::string& name, double seconds) {
    return Until([&] { return SceneName() == name; }, seconds);
}

bool AutoplayDriver::Tap(const std::string& path) {
    const engine::UiResult r = engine::UiInput::Tap(path);
    if (r.status != engine::UiResult::Status::Ok) {
        out_ << "autoplay: cannot tap " << path << ": " << r.message << "\n";
        return false;
    }
    return true;
}

bool AutoplayDriver::Blocked(const std::string& why) {
    out_ << "autoplay: " << why << " (scene " << SceneName() << ")\n";
    return false;
}

void AutoplayDriver::Totals() {
    out_ << "coins " << game::keys::Get(game::keys::TotalCoins) << ", keys " << game::keys::Get(game::keys::Keys)
         << "\n";
}

int AutoplayDriver::StartHighestUnlockedLevel(const std::string& card, const std::string& list,
                                              const std::string& mode) {
    if (!UntilScene("Home", kHomeSeconds)) {
        Blocked("Home never came");
        return 0;
    }
    Frames(2);
    if (!Tap("/Canvas/MainMenu/Levels")) return 0;
    Frames(1);
    if (!Tap("/Canvas/LevelSelection/ModeSelector/" + card) || !Tap("/Canvas/LevelSelection/ModeSelector/Select"))
        return 0;
    Frames(2);
    const int levelId = HighestUnlockedLevel(engine_, list, mode);
    if (levelId == 0) {
        Blocked("no unlocked level in " + list);
        return 0;
    }
    // The toggle comes first because it chooses the level that "Play" then starts; if it cannot be
    // tapped, "Play" is left alone.
    if (!Tap(list + "/LevelContent/LevelToggle" + std::to_string(levelId)) || !Tap(list + "/UnlockedUI/PlayButton"))
        return 0;
    return levelId;
}

}  // namespace soak
