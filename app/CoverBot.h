#pragma once
// CoverBot: plays the current level of the cover scene ("CoverSceneUpdate") the way a player does. Its only hands
// are the HUD's fire button and the result panels' buttons, pressed through UiInput by object path; it reads the
// game's state to decide and never calls a game operation.
//
// The fight: the fire button goes down when the player sits in cover idle, may act and its target enemy lives, and
// is held while that lasts; it is released to take cover after a bounded hold, or earlier when a seeker's suspicion
// timer climbs toward the 3 s catch, or when the target is gone (the next cover, the kill camera's last shot). A
// press the player did not take (as a finger can press too early) is lifted and tried again. A new hold starts
// after a short rest, once every seeker's suspicion has drained.
//
// The result: the level-complete panel (Complete), the level-failed panel (Failed), the boss-challenge offer
// (BossOffer, in place of the complete panel every fourth level), or none of them within the time allowed
// (TimedOut). While time stands still (the first-time tutorial waits for the first press) a held button is lifted
// and the bot's rests count in real time, so it presses again as a new player would. A panel counts only once it was
// seen closed during this play, so a play that starts right after "Next" or "Restart" waits for the reset to close the
// previous panel.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace soak {

enum class CoverOutcome { Complete, Failed, BossOffer, TimedOut };

/// "complete", "failed", "boss offer", "timed out".
const char* CoverOutcomeName(CoverOutcome outcome);

struct CoverBotSettings {
    /// Real seconds of one frame. [> 0]
    double frame = 1.0 / 60.0;
    /// Longest hold of the fire button, scaled seconds (seekers catch after 3 s net of being seen). [> 0.2]
    double maxHold = 1.6;
    /// Scaled seconds after which a press the player has not taken is lifted. [> 0]
    double swallowedPress = 0.3;
    /// Shortest rest behind the cover between two holds, scaled seconds. [>= 0]
    double minRest = 0.35;
    /// A seeker's suspicion (seconds) at which the button is released. [< 3]
    float releaseSuspicion = 1.8f;
    /// Every seeker's suspicion must be at most this (seconds) before a new hold. [>= 0]
    float pressSuspicion = 0.2f;
    /// Real seconds of play before the level counts as timed out. [> 0]
    double timeout = 240.0;
};

struct CoverPlayResult {
    CoverOutcome outcome = CoverOutcome::TimedOut;
    /// The level played ("SelectedLevelId" when the result came).
    int levelId = 0;
    /// Real and scaled seconds simulated during the play.
    double realSeconds = 0.0;
    double scaledSeconds = 0.0;
    /// Holds of the fire button.
    int presses = 0;
};

class CoverBot {
public:
    using FrameFn = std::function<void()>;

    explicit CoverBot(engine::Engine& engine, CoverBotSettings settings = {});

    /// Plays until a result panel shows or the timeout. `frame` runs one frame of `settings.frame` seconds (the
    /// engine's Step when empty); the fire button is lifted before returning.
    CoverPlayResult Play(const FrameFn& frame = {});

    /// One decision, to call once per frame before stepping: presses or lifts the fire button. Returns the outcome
    /// once a result panel is open (after it was seen closed).
    std::optional<CoverOutcome> Decide();

    /// Lifts the fire button when the bot holds it.
    void Release();
    bool Holding() const { return holding_; }

    /// Paths of the widgets the bot uses, from the HUD's references; empty when the HUD or the widget is missing.
    std::string FireButtonPath() const;
    std::string NextButtonPath() const;
    std::string RestartButtonPath() const;
    /// The boss offer's accept and refuse buttons.
    std::string AcceptBossButtonPath() const;
    std::string RefuseBossButtonPath() const;

    /// The level-complete / level-failed panel is open.
    static bool CompletePanelOpen();
    static bool FailedPanelOpen();
    static bool BossOfferOpen();

private:
    /// The player may act and its target lives.
    bool TargetAlive() const;
    /// As TargetAlive, and the player sits in cover idle, not leaning out: a press now is taken.
    bool CanLeanOut() const;
    /// The player took the current press (it leans out or shoots).
    bool Leaning() const;
    /// The highest suspicion timer of the current cover's seekers whose sight is still open, seconds.
    float HighestSuspicion() const;
    bool Press();

    engine::Engine& engine_;
    CoverBotSettings settings_;
    bool holding_ = false;
    bool panelsSeenClosed_ = false;
    /// The player took the current press at some frame.
    bool leanSeen_ = false;
    /// Scaled seconds since the last press or release.
    double sinceChange_ = 0.0;
    int presses_ = 0;
    std::string holdPath_;
};

}  // namespace soak
