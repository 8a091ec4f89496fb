/*
 * Records game progression events in memory and mirrors them as JSON lines on disk.
 * AddProgressionEvent stamps an event with the current frame, then either queues it in pending_ or
 * passes it to Deliver, depending on initialized_. Initialize flips that flag and drains the queue
 * through the same Deliver, so early and late events are stored alike.
 */
#include "engine/services/AnalyticsSdk.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

AnalyticsSdk& AnalyticsSdk::Current() {
    return Engine::Current().Module<AnalyticsSdk>();
}

std::string_view AnalyticsSdk::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "start";
}

std::filesystem::path AnalyticsSdk::DataFile() const {
    const auto& dir = engine_.Options().dataDir;
    return dir.empty() ? std::filesystem::path{} : dir / "analytics.jsonl";
}

void AnalyticsSdk::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    Log::Info("Analytics SDK: started");
    std::vector<ProgressionEvent> waiting;
    // The queue is emptied before delivery starts, so pending_ holds nothing while the events go
    // out. Each keeps the frame it was sent in, not the frame of the start.
    waiting.swap(pending_);
    for (const ProgressionEvent& e : waiting) Deliver(e);
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view level1, std::string_view level2) {
    ProgressionEvent event{status, std::string(level1), std::string(level2), engine_.GetClock().frameCount};
    if (!initialized_) {
        pending_.push_back(std::move(event));
        return;
    }
    Deliver(event);
}

void AnalyticsSdk::Deliver(const ProgressionEvent& event) {
    // Trimming comes before the append: at 512 held events the oldest 256 go and the new one makes
    // 257. Dropping a block at a time avoids shifting the vector on each event.
    if (events_.size() >= 2 * kEventRecordLimit)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(kEventRecordLimit));
    events_.push_back(event);
    const std::filesystem::path file = DataFile();
    if (file.empty()) return;
    nlohmann::ordered_json line;
    line["status"] = StatusName(event.status);
    line["level1"] = event.level1;
    line["level2"] = event.level2;
    std::error_code ec;
    // The error_code overload keeps a failure from throwing; the stream check below reports it
    // instead.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << line.dump() << '\n';
    // The flag limits the log to one warning, but later events still try the file again.
    if (!out && !fileWarningGiven_) {
        fileWarningGiven_ = true;
        Log::Warning("Analytics SDK: cannot append to {}; events stay in memory only", file.string());
    }
}

}  // namespace engine
