#pragma once
// The one log of the game and the engine. Every line goes to every sink (stderr by default, captures in tests).
// Rich-text colour tags such as <color=red>...</color> pass through untouched: sinks decide what to do with them.
// One switch turns the whole log on or off (the ads service drives it from its settings).

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    /// The global switch: while off, no line reaches any sink.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// Lines below this level are not written to stderr (captures still see them). Default: Info.
    static void SetConsoleLevel(LogLevel level);
    /// Turns the stderr sink off entirely (tests keep the console quiet; captures still see every line).
    static void SetConsoleEnabled(bool enabled);

    /// Adds a sink; returns its id for RemoveSink. Sinks may be called from any thread, one line at a time.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Records every line written while it lives. Used by tests to assert on the exact lines the game writes.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    /// True when some line contains `text`.
    bool Contains(std::string_view text) const;
    /// True when some line of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_ = 0;
};

}  // namespace engine
