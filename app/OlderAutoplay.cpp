// The older story road: from Home's "Play" through "Garage" (its Play commits the shown character) and
// "LevelSelection" (story mode, the highest unlocked card, Play) into "GameplayOlder", played as a player does: the
// help and tutorial screens are closed, the level's Start is tapped, the jeep is left, the slide's rider swipes to the
// left lane, and the on-foot character walks toward the nearest opponent (a fighter or a kid; or the objective) with
// the HUD's joystick and holds the fire button while it faces one in range. From "level_complete" it goes on with Next
// (after a win) or Restart (after a loss), as a player does; a failed level is retried a few times. A line per level
// start and result. It reads the game's state to decide and calls no game operation.

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/AutoplayDriver.h"
#include "app/AutoplayModes.h"
#include "app/OnFootHands.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiInput.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/older/DragFingerMove.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"
#include "game/story/older/OlderObjectiveTrigger.h"
#include "game/story/older/OpponentKidDamage.h"

namespace soak {
namespace {

constexpr const char* kLevelScene = "GameplayOlder";
constexpr const char* kResultScene = "level_complete";
constexpr const char* kJoystick = "/RFPSCanvas/Joystick";
constexpr const char* kFire = "/RFPSCanvas/Fire";
constexpr const char* kStoryCards = "/Canvas/StoryLevels";
constexpr const char* kRider = "/Slide/Rider";
constexpr const char* kLanes = "/Slide/Lanes";
/// The lane swipe: a finger of its own, where no button is, moved leftwards this far per frame.
constexpr int kSwipePointer = 7;
constexpr float kSwipeFromX = 700.0f;
constexpr float kSwipeFromY = 900.0f;
constexpr float kSwipePixels = 120.0f;
constexpr int kMaxSwipeMoves = 4;
constexpr int kMaxRetries = 3;
constexpr int kHelpScreens = game::GameManager::kSlideHelpScreen + 1;
constexpr int kTutorialSteps = 4;
/// Game seconds the screens and loading may take, and a level may last.
constexpr double kLoadSeconds = 20.0;
constexpr double kLevelSeconds = 300.0;
/// Where the character stops to shoot, metres.
constexpr float kShootDistance = 7.0f;

enum class Outcome { Complete, Failed, TimedOut };

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Complete: return "complete";
        case Outcome::Failed: return "failed";
        case Outcome::TimedOut: break;
    }
    return "timed out";
}

class OlderBot {
public:
    explicit OlderBot(AutoplayDriver& driver)
        : driver_(driver), engine_(driver.Engine()), hands_(driver.Engine(), kJoystick, kFire) {}

    /// Frames until the result scene of the level now in "GameplayOlder" arrives, or the time allowed.
    Outcome Play() {
        const double start = engine::Time::TimeSinceStart();
        hands_.Forget();
        swipe_ = Swipe::Idle;
        swipeMoves_ = 0;
        while (engine::Time::TimeSinceStart() - start < kLevelSeconds) {
            const std::string scene = driver_.SceneName();
            if (scene == kResultScene)
                return game::keys::Get(game::keys::LevelComplete) == 1 ? Outcome::Complete : Outcome::Failed;
            if (scene == kLevelScene) Act();
            driver_.Frame();
        }
        ReleaseAll();
        return Outcome::TimedOut;
    }

private:
    bool Shown(const std::string& path) const {
        const engine::SceneObject* object = engine_.Find(path, true);
        return object && object->ActiveInHierarchy();
    }

    void Act() {
        const game::GameplaySceneButtonsHandler* buttons = game::GameplaySceneButtonsHandler::Instance.Get();
        const game::GameManager* level = game::GameManager::Instance.Get();
        if (AnswerScreens() || !level || level->LevelEnded() || !buttons) {
            ReleaseAll();
            return;
        }
        // Started once the gameplay is set up (the map shows), as on the slide levels that is after the walk-in.
        if (Shown("/LevelHelp/Start") && Shown("/General") && Shown("/Map")) {
            engine::UiInput::Tap("/LevelHelp/Start");
            return;
        }
        if (Shown("/RCCCanvas/GetOut")) {
            engine::UiInput::Tap("/RCCCanvas/GetOut");
            return;
        }
        if (Shown(kRider)) {
            ReleaseAll();
            SteerLane();
            return;
        }
        engine::SceneObject* character = engine_.Find("/Player");
        if (character && character->ActiveInHierarchy() && Shown(kFire))
            Fight(*character, *level);
        else
            ReleaseAll();
    }

    /// Closes a help or tutorial screen in the way; true when one was shown.
    bool AnswerScreens() {
        for (int i = 0; i < kHelpScreens; ++i) {
            const std::string screen = "/Help/Screen" + std::to_string(i);
            if (Shown(screen)) return engine::UiInput::Tap(screen + "/Skip").status == engine::UiResult::Status::Ok;
        }
        for (const char* tutorial : {"/ControlHelp/Vehicle", "/ControlHelp/Slide", "/ControlHelp/Foot"})
            for (int i = 0; i < kTutorialSteps; ++i) {
                const std::string step = std::string(tutorial) + "/Step" + std::to_string(i);
                if (Shown(step)) return engine::UiInput::Tap(step + "/Next").status == engine::UiResult::Status::Ok;
            }
        return false;
    }

    /// The nearest live opponent, or on the objective levels the nearest objective left.
    engine::Transform* Target(const engine::Transform& from, const game::GameManager& level, bool& reach) const {
        std::vector<engine::Transform*> candidates;
        reach = !game::GameManager::CountsKills(level.levelNo);
        if (reach) {
            for (auto* objective : engine_.FindObjectsOfType<game::OlderObjectiveTrigger>())
                candidates.push_back(&objective->GetTransform());
        } else {
            for (auto* fighter : engine_.FindObjectsOfType<game::UCCDamage>())
                if (!fighter->HasDied()) candidates.push_back(&fighter->GetTransform());
            for (auto* kid : engine_.FindObjectsOfType<game::OpponentKidDamage>())
                if (kid->CurrentHitPoints() > 0.0f) candidates.push_back(&kid->GetTransform());
        }
        engine::Transform* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (engine::Transform* candidate : candidates) {
            const float distance = FlatDistance(from.Position(), candidate->Position());
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
        return best;
    }

    void Fight(engine::SceneObject& character, const game::GameManager& level) {
        engine::Transform& body = character.GetTransform();
        bool reach = false;
        engine::Transform* target = Target(body, level, reach);
        // An objective to reach is walked through; an opponent is faced from the shooting distance.
        const auto approach =
            target ? hands_.Toward(body, target->Position(), reach ? 0.0f : kShootDistance) : std::nullopt;
        if (!approach) {
            ReleaseAll();
            return;
        }
        if (reach)
            hands_.SetFire(false);
        else
            hands_.FireWhenAimed(character, *approach);
    }

    /// On the way down the slide, one swipe to the left lane, a frame per touch phase. The lane controls read
    /// touches on physics steps, which a frame may lack: a phase they missed is given again.
    void SteerLane() {
        engine::SceneObject* lanesObject = engine_.Find(kLanes, true);
        auto* lanes = lanesObject ? lanesObject->GetComponent<game::DragFingerMove>() : nullptr;
        if (!lanes || swipe_ == Swipe::Done) return;
        engine::InputSystem& input = engine::InputSystem::Current();
        const engine::Vec2 start(kSwipeFromX, kSwipeFromY);
        const engine::Vec2 from(kSwipeFromX - kSwipePixels * static_cast<float>(swipeMoves_), kSwipeFromY);
        switch (swipe_) {
            case Swipe::Idle:
                input.PointerDown(kSwipePointer, start);
                swipe_ = Swipe::Down;
                return;
            case Swipe::Down:
                if (lanes->fingerDownPosition != start) {  // the touch's start was missed
                    input.PointerUp(kSwipePointer, start);
                    swipe_ = Swipe::Idle;
                    return;
                }
                input.PointerMove(kSwipePointer, from - engine::Vec2(kSwipePixels, 0.0f));
                ++swipeMoves_;
                swipe_ = Swipe::Moving;
                return;
            case Swipe::Moving:
                if (lanes->currentPath == game::MovementPath::CENTER && swipeMoves_ < kMaxSwipeMoves) {
                    input.PointerMove(kSwipePointer, from - engine::Vec2(kSwipePixels, 0.0f));
                    ++swipeMoves_;
                    return;
                }
                input.PointerUp(kSwipePointer, from);
                driver_.Out() << "slide lane " << (lanes->currentPath == game::MovementPath::LEFT ? "left" : "centre")
                              << " (swipe)\n";
                swipe_ = Swipe::Done;
                return;
            case Swipe::Done: return;
        }
    }

    void ReleaseAll() { hands_.ReleaseAll(); }

    AutoplayDriver& driver_;
    engine::Engine& engine_;
    OnFootHands hands_;
    enum class Swipe { Idle, Down, Moving, Done };
    Swipe swipe_ = Swipe::Idle;
    int swipeMoves_ = 0;
};

/// Home → "Play" → "Garage" → "LevelSelection" → the story card `level` → "GameplayOlder".
bool EnterLevel(AutoplayDriver& driver, int level) {
    if (!driver.UntilScene("Home", kLoadSeconds)) return driver.Blocked("Home never came");
    driver.Frames(2);
    if (!driver.Tap("/Canvas/MainMenu/Play") || !driver.UntilScene("Garage", kLoadSeconds)) return false;
    driver.Frames(2);
    if (!driver.Tap("/Canvas/PlayButton") || !driver.UntilScene("LevelSelection", kLoadSeconds)) return false;
    driver.Frames(2);
    if (!driver.Tap("/Canvas/ModeSelection/StoryMode") || !driver.Tap("/Canvas/ModeSelection/PlayButton")) return false;
    driver.Frames(2);
    const std::string card = std::string(kStoryCards) + "/Pick" + std::to_string(level);
    if (!driver.Tap(card) || !driver.Tap(std::string(kStoryCards) + "/PlayButton")) return false;
    if (!driver.UntilScene(kLevelScene, kLoadSeconds)) return driver.Blocked("the older story scene did not load");
    driver.Out() << "level " << game::keys::Get(game::keys::SelectedLevel) << " start (older)\n";
    return true;
}

/// From the result scene straight into the next older level, as a player does: Next after a win, Restart after a
/// loss or a time-up.
bool LeaveResult(AutoplayDriver& driver, Outcome outcome) {
    driver.Frames(3);
    const std::vector<std::string> buttons =
        outcome == Outcome::Complete
            ? std::vector<std::string>{"/Canvas/LevelComplete/Next"}
            : std::vector<std::string>{"/Canvas/LevelFailed/Restart", "/Canvas/TimesUp/Restart"};
    for (const std::string& path : buttons) {
        const engine::SceneObject* button = driver.Engine().Find(path, true);
        if (!button || !button->ActiveInHierarchy()) continue;
        if (!driver.Tap(path)) return false;
        if (!driver.UntilScene(kLevelScene, kLoadSeconds)) return driver.Blocked("the result scene did not lead back");
        driver.Out() << "level " << game::keys::Get(game::keys::SelectedLevel) << " start (older)\n";
        return true;
    }
    return driver.Blocked("the result scene shows no way back to the older levels");
}

}  // namespace

int RunOlderAutoplay(AutoplayDriver& driver, const AutoplayOptions& options) {
    std::ostream& out = driver.Out();
    OlderBot bot(driver);
    int completed = 0;
    int retries = 0;
    if (!EnterLevel(driver, std::max(0, game::keys::Get(game::keys::UnlockedLevelsCount) - 1))) {
        out << "levels completed 0 of " << options.levels << "\n";
        driver.Totals();
        return 1;
    }
    while (completed < options.levels) {
        const int level = game::keys::Get(game::keys::SelectedLevel);
        const Outcome outcome = bot.Play();
        out << "level " << level << " " << OutcomeName(outcome) << "\n";
        if (outcome == Outcome::TimedOut) break;
        if (outcome == Outcome::Complete) {
            ++completed;
            retries = 0;
        } else if (retries == kMaxRetries) {
            out << "autoplay: level " << level << " failed " << kMaxRetries + 1 << " times; giving up\n";
            break;
        } else {
            ++retries;
        }
        if (completed < options.levels && !LeaveResult(driver, outcome)) break;
    }
    out << "levels completed " << completed << " of " << options.levels << "\n";
    driver.Totals();
    return completed == options.levels ? 0 : 1;
}

}  // namespace soak
