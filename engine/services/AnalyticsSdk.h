#pragma once
// AnalyticsSdk: the stand-in for the analytics SDK. It records progression events in memory (the recent ones, see
// kEventRecordLimit) and appends each one as a JSON line to analytics.jsonl in the data directory
// (EngineOptions::dataDir; nothing is written when it is empty):
//   {"status":"complete","level1":"Game ModeCasualMode","level2":"LevelNo7"}
//
// Events sent before Initialize are held and delivered, in order, when the SDK starts (nothing is lost, and
// nothing reaches the file before the start). Initialize is idempotent. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

class AnalyticsSdk final : public EngineModule {
public:
    struct ProgressionEvent {
        ProgressionStatus status = ProgressionStatus::Start;
        std::string level1;
        std::string level2;
        uint64_t frame = 0;  ///< the frame it was sent in
    };

    explicit AnalyticsSdk(Engine& engine) : engine_(engine) {}
    static AnalyticsSdk& Current();

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    void AddProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2 = {});

    /// Delivered events kept in memory: at least the last kEventRecordLimit; once twice as many are held, the older
    /// half is dropped (the file keeps them all).
    static constexpr std::size_t kEventRecordLimit = 256;
    /// Events delivered (after the start), in order, within the limit above.
    const std::vector<ProgressionEvent>& Events() const { return events_; }
    /// Events sent before the start, waiting for it.
    const std::vector<ProgressionEvent>& Pending() const { return pending_; }
    void ClearRecords() { events_.clear(); }
    /// "start", "complete", "fail".
    static std::string_view StatusName(ProgressionStatus status);
    /// The JSON-lines file; empty when there is no data directory.
    std::filesystem::path DataFile() const;

private:
    void Deliver(const ProgressionEvent& event);

    Engine& engine_;
    bool initialized_ = false;
    bool fileWarningGiven_ = false;
    std::vector<ProgressionEvent> events_;
    std::vector<ProgressionEvent> pending_;
};

}  // namespace engine
