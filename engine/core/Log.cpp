/*
 * Sends each line that passes the global switch to stderr and then to the registered sinks, one
 * line at a time under a single mutex. LogCapture uses the same path: its constructor adds a sink
 * that stores lines under a second mutex, and its destructor removes it. Sinks run with the log's
 * mutex held, so a sink must not write to the log or add or remove sinks, or it would lock that
 * mutex twice.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> consoleEnabled{true};
    std::atomic<int> consoleLevel{static_cast<int>(LogLevel::Info)};
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Tested before locking, so a disabled log costs no wait on the mutex.
    if (!s.enabled.load()) return;
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled.load() && static_cast<int>(level) >= s.consoleLevel.load()) {
        std::string line =
            level == LogLevel::Info ? std::string(text) : fmt::format("[{}] {}", LogLevelName(level), text);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled.load();
}
void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = static_cast<int>(level);
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so the map's key order calls sinks in the order they were
    // added.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Waits for a Write in progress, so no sink call can reach `lines_` after this returns.
    Log::RemoveSink(sinkId_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
