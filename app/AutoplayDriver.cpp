#include "app/AutoplayDriver.h"

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/PrefKeys.h"

namespace soak {

std::string AutoplayDriver::SceneName() const {
    engine::Scene* s = engine_.Scenes().Active();
    return s ? s->Name() : "";
}

void AutoplayDriver::Frame() {
    engine_.Step(kFrame);
    const std::string now = SceneName();
    if (now != lastScene_) {
        out_ << "scene " << now << "\n";
        lastScene_ = now;
    }
}

void AutoplayDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

bool AutoplayDriver::Until(const std::function<bool()>& done, double seconds) {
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

}  // namespace soak
