/*
 * Turns level start, complete and fail calls into progression events and log lines. The three
 * public calls differ only in status and log prefix; all go through Track, which finds the level
 * number for the current mode and then sends the event or queues it in pending_. The routine begun
 * in OnStart empties that queue once the SDK is initialised.
 */
#include "game/ads/AnalyticsManager.h"

#include <stdexcept>
#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/CurrentGameMode.h"
#include "game/foundation/GameSettings.h"

namespace game {

void AnalyticsManager::OnWake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(Object());
        // Returning here keeps the duplicate from replacing Instance or being carried across scene
        // loads.
        return;
    }
    Instance = SelfRef<AnalyticsManager>();
    KeepAcrossSceneLoads();
}

void AnalyticsManager::OnStart() {
    StartRoutine(StartSdkAfterDelay());
}

engine::Routine AnalyticsManager::StartSdkAfterDelay() {
    co_await engine::Wait(1.0f);
    // isGa is read after the wait, so a change made during that second still counts.
    if (!isGa) co_return;
    engine::AnalyticsSdk& sdk = engine::AnalyticsSdk::Current();
    sdk.Initialize();
    sdkStarted_ = true;
    std::vector<PendingEvent> waiting;
    // The swap leaves pending_ empty before sending; sdkStarted_ is already true, so later events
    // go straight to the SDK.
    waiting.swap(pending_);
    for (const PendingEvent& e : waiting) sdk.AddProgressionEvent(e.status, e.level1, e.level2);
}

void AnalyticsManager::TrackAnalytics() {
    Track(engine::ProgressionStatus::Start, "Game Mode Start");
}
void AnalyticsManager::TrackAnalytics_LevelCompletes() {
    Track(engine::ProgressionStatus::Complete, "Game Mode Completed");
}
void AnalyticsManager::TrackAnalytics_LevelFails() {
    Track(engine::ProgressionStatus::Fail, "Game Mode Fail");
}

void AnalyticsManager::Track(engine::ProgressionStatus status, std::string_view logPrefix) {
    const GameModes mode = CurrentGameMode::selected;
    std::optional<int> level;
    switch (mode) {
        case GameModes::StoryMode:
        case GameModes::CasualMode:
            if (!GameSettings::Instance) return;
            level = GameSettings::SelectedLevelId();
            break;
        case GameModes::WavesMode:
            if (wavesLevelSource) level = wavesLevelSource();
            break;
        case GameModes::TeamMatch:
            if (teamMatchLevelSource) level = teamMatchLevelSource();
            break;
        case GameModes::RopeMode:
        case GameModes::MiniGame: return;
        default:
            throw std::out_of_range("AnalyticsManager: game mode " + std::to_string(static_cast<int>(mode)) +
                                    " has no level to report");
    }
    // Empty when a source is unset or answers none; level 0 is a real value and is still reported.
    if (!level) return;

    const std::string modeName = engine::EnumName(mode);
    const std::string levelText = "LevelNo" + std::to_string(*level);
    if (isGa) {
        std::string level1 = "Game Mode" + modeName;
        if (sdkStarted_)
            engine::AnalyticsSdk::Current().AddProgressionEvent(status, level1, levelText);
        else
            pending_.push_back({status, std::move(level1), levelText});
    }
    engine::Log::Info(std::string(logPrefix) + modeName + levelText);
}

REFLECT_COMPONENT(AnalyticsManager, FIELDS(isGa, isByte),
                  OPERATIONS(TrackAnalytics, TrackAnalytics_LevelCompletes, TrackAnalytics_LevelFails));

}  // namespace game
