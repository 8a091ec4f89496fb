/*
 * Pure functions on tick counts and text, with no shared state.
 */
#include "game/frontend/DailyRewardTimer.h"

#include <algorithm>
#include <charconv>

#include "engine/services/UtcClock.h"

namespace game {

CalendarStep CalendarStepFor(int64_t elapsed, int64_t interval) {
    // Also catches negative values. With a 24-hour interval, 24 hours does nothing, 30 opens the
    // next day (15 < 24) and 48 restarts (24 is not below 24).
    if (elapsed <= interval) return CalendarStep::Nothing;
    // elapsed < 2 x interval, halved rather than doubled so that a huge interval cannot overflow.
    return elapsed / 2 < interval ? CalendarStep::OpenNextDay : CalendarStep::RestartTimer;
}

std::string ComeBackCountdown(int64_t remaining) {
    using engine::UtcClock;
    const int64_t left = std::max<int64_t>(remaining, 0);
    const int64_t hours = left / UtcClock::kTicksPerHour;
    // The remainder drops the whole hours first, so 25 h 5 min 9 s reads "25:5:9".
    const int64_t minutes = left % UtcClock::kTicksPerHour / UtcClock::kTicksPerMinute;
    const int64_t seconds = left % UtcClock::kTicksPerMinute / UtcClock::kTicksPerSecond;
    return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

std::optional<int64_t> ParseTicks(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Checking the end pointer refuses trailing characters such as "12x"; overflow is reported
    // through ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace game
