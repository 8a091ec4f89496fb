#pragma once
// The hands and eyes every autoplay road shares: it steps the engine a frame at a time and prints a line when the
// active scene changes, waits for a condition or a scene within a time allowed, and taps widgets by object path
// through the same UI injection that tests and scripts use. A road that cannot go on says why in one line.

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}

namespace soak {

class AutoplayDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    AutoplayDriver(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

    engine::Engine& Engine() const { return engine_; }
    std::ostream& Out() const { return out_; }
    /// The active scene's name; empty while none is loaded.
    std::string SceneName() const;

    /// One frame; reports a change of the active scene.
    void Frame();
    void Frames(int n);
    /// Frames until `done` holds or `seconds` of game time have passed; whether it holds.
    bool Until(const std::function<bool()>& done, double seconds);
    bool UntilScene(const std::string& name, double seconds);
    /// Taps a widget; a widget that is missing, hidden or not interactable is said in a line and gives false.
    bool Tap(const std::string& path);
    /// Says why the road is blocked; always false, so a road can `return driver.Blocked(...)`.
    bool Blocked(const std::string& why);
    /// The player's coin and key totals, the last line of every road.
    void Totals();

    /// From Home through "Levels" and the mode picker (`card`, then "Select") to the level list `list` of the mode
    /// `mode` ("CasualMode", "StoryMode"), where it taps the highest unlocked level and "Play", as a player moving
    /// forward does. The level's id, or 0 (with a line saying why) when the road is blocked.
    int StartHighestUnlockedLevel(const std::string& card, const std::string& list, const std::string& mode);

private:
    engine::Engine& engine_;
    std::ostream& out_;
    std::string lastScene_;
};

}  // namespace soak
