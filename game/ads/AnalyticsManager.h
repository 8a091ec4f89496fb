#pragma once
// AnalyticsManager: the run-long analytics service. It starts the analytics SDK 1 s (scaled) after it starts when
// `isGa` is set, and sends one progression event when a level starts, completes or fails. The event is named after
// the current game mode (CurrentGameMode::selected) and the level that mode is playing:
//   first level  "Game Mode" + mode name       "Game ModeCasualMode"
//   second level "LevelNo" + level number      "LevelNo7"
// Every call that finds its level also writes the log line prefix + mode name + "LevelNo" + number, with or without
// the SDK: "Game Mode CompletedCasualModeLevelNo7".
//
// Level numbers: story and cover modes read GameSettings' "SelectedLevelId" (nothing happens without a settings
// service); the waves and team-battle modes ask `wavesLevelSource` / `teamMatchLevelSource`, which those modes'
// level managers provide (nothing happens while a source is unset or answers none); the rope and mini-game modes
// report nothing; any other mode value throws std::out_of_range.
//
// Events asked for before the SDK has started are kept, in order, and sent when it starts (time stands still during
// the consent step, so the start can come well after the first level has begun).
//
// Singleton: the first service of the run becomes `Instance` and survives scene loads; a later copy destroys its
// own object.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/AnalyticsSdk.h"

namespace game {

class AnalyticsManager final : public engine::Component {
    SOAK_COMPONENT(AnalyticsManager)
public:
    /// The level number a mode is playing, or none when that mode's level manager is not in the run.
    using LevelNumberSource = std::function<std::optional<int>()>;

    static inline engine::Ref<AnalyticsManager> Instance;
    /// Provided by the waves mode's level manager (its current level id); unset: the mode reports nothing.
    static inline LevelNumberSource wavesLevelSource;
    /// Provided by the team battle (its level id); unset: the mode reports nothing.
    static inline LevelNumberSource teamMatchLevelSource;

    /// Start the analytics SDK and send events to it.
    bool isGa = false;
    /// Carried for the scenes that set it; not read.
    bool isByte = false;

    // Event-name fragments kept for tools; the events themselves are built as described above.
    std::string GameMode = "game_mode";
    std::string StoryMode = "story_mode";
    std::string CasualMode = "casual_mode";
    std::string WaveMode = "wave_mode";
    std::string TeamBattleMode = "team_battle_mode";
    std::string LevelStart = "_level_start_lNo_";
    std::string LevelComplete = "_level_complete_lNo_";
    std::string LevelFail = "_level_fail_lNo_";
    std::string LevelNumber = "level_number";

    /// Level start (called when a cover level starts).
    void TrackAnalytics();
    /// Level complete (the cover level-complete panel opens).
    void TrackAnalytics_LevelCompletes();
    /// Level failed (the cover level-failed panel opens).
    void TrackAnalytics_LevelFails();

    /// True once this service has started the SDK.
    bool SdkStarted() const { return sdkStarted_; }
    /// Events waiting for the SDK start.
    size_t PendingEvents() const { return pending_.size(); }

protected:
    void OnWake() override;
    void OnStart() override;

private:
    struct PendingEvent {
        engine::ProgressionStatus status;
        std::string level1;
        std::string level2;
    };

    engine::Routine StartSdkAfterDelay();
    void Track(engine::ProgressionStatus status, std::string_view logPrefix);

    bool sdkStarted_ = false;
    std::vector<PendingEvent> pending_;
};

}  // namespace game
