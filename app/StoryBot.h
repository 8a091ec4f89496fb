#pragma once
// StoryBot: plays the current story level of "Gameplay" the way a player does, until its result scene comes. Its
// hands are the HUD's joystick (pushed toward the objective), the shoot button (held while the character faces a
// live opponent or an explosive prop in range), the pick-up button (tapped while it shows), the help screens' OK,
// Next and Skip buttons and the slide's skip button; it reads the game's state to decide and calls no game
// operation. A cover section is played with the cover mode's bot (CoverBot) on the section's fire button.
//
// The result: the "level_complete" scene with the stored outcome (Complete, or Failed for a failure or a time-up),
// or neither within the time allowed (TimedOut).

#include <functional>
#include <string>

#include "app/OnFootHands.h"

namespace engine {
class Engine;
class SceneObject;
class Transform;
}  // namespace engine

namespace soak {

enum class StoryOutcome { Complete, Failed, TimedOut };

/// "complete", "failed", "timed out".
const char* StoryOutcomeName(StoryOutcome outcome);

struct StoryPlayResult {
    StoryOutcome outcome = StoryOutcome::TimedOut;
    /// The level played (the selected level id when it started).
    int levelId = 0;
    /// Scaled seconds simulated during the play.
    double scaledSeconds = 0.0;
    /// Shots fired by the character.
    int shots = 0;
};

class StoryBot {
public:
    using FrameFn = std::function<void()>;

    explicit StoryBot(engine::Engine& engine);

    /// Frames until the result scene of the level now in "Gameplay" arrives, or `timeoutSeconds` of game time.
    StoryPlayResult Play(const FrameFn& frame, double timeoutSeconds = 400.0);

    static constexpr const char* kNextButton = "/Canvas/LevelComplete/Next";
    static constexpr const char* kFailedRestart = "/Canvas/LevelFailed/Restart";
    static constexpr const char* kTimesUpRestart = "/Canvas/TimesUp/Restart";

private:
    /// The level in play is a cover section whose player stands.
    static bool CoverSectionInPlay();
    /// Closes a help or tutorial screen in the way; true when one was shown.
    bool AnswerHelp();
    /// One frame of the fight: the stick toward the target, the shoot or pick-up button.
    void Act(engine::SceneObject& character);
    engine::Transform* Target(const engine::Transform& from) const;
    bool Shown(const std::string& path) const;
    void Tap(const std::string& path);

    engine::Engine& engine_;
    OnFootHands hands_;
};

}  // namespace soak
