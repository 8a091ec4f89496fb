/*
 * Supplies the current UTC time and converts between ticks, calendar dates and Unix seconds.
 * NowTicks prefers the per-engine fixed value, which setting or advancing the clock fills and
 * UseSystemClock empties. Calendar conversions split ticks into a day number, with 0 for
 * 0001-01-01, and a remainder within that day; DaysFromCivil and CivilFromDays are inverses for
 * real dates.
 */
#include "engine/services/UtcClock.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/services/PerEngine.h"

namespace engine {
namespace {

struct ClockState {
    std::optional<int64_t> fixed;
};

ClockState& S() {
    return detail::PerEngine<ClockState>();
}

int64_t SystemTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is ten ticks of 100 ns.
    return UtcClock::kUnixEpochTicks + static_cast<int64_t>(sinceEpoch) * 10;
}

// Days from 0001-01-01 to the given civil date (H. Hinnant's algorithm shifted to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous year and a leap
    // day falls at its end.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years: y = -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year. For 0001-01-01, y is 0 and the month index 10, so doy = 1532 /
    // 5 + 1 - 1 = 306, and the final subtraction gives day 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince0000_03_01 = era * 146097 + static_cast<int64_t>(doe);
    // 0001-01-01 is day 306 after 0000-03-01.
    return daysSince0000_03_01 - 306;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    const int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. On the last day of an era,
    // (146096 - 100 + 4 - 1) / 365 gives 399; without the last term it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

}  // namespace

int64_t UtcClock::NowTicks() {
    const ClockState& s = S();
    return s.fixed ? *s.fixed : SystemTicks();
}

void UtcClock::SetNowTicks(int64_t ticks) {
    S().fixed = ticks;
}

void UtcClock::AdvanceTicks(int64_t ticks) {
    ClockState& s = S();
    s.fixed = (s.fixed ? *s.fixed : SystemTicks()) + ticks;
}

void UtcClock::AdvanceSeconds(double seconds) {
    // Rounds to the nearest tick, so a product just below a whole tick does not lose one.
    AdvanceTicks(static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond))));
}

void UtcClock::UseSystemClock() {
    S().fixed.reset();
}
bool UtcClock::IsFixed() {
    return S().fixed.has_value();
}

UtcDateTime UtcClock::ToDateTime(int64_t ticks) {
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    // Division truncates toward zero, so times before year 1 need a step down: -1 tick becomes day
    // -1 with the day's last tick as the rest.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    UtcDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / kTicksPerHour);
    t.minute = static_cast<int>(rest % kTicksPerHour / kTicksPerMinute);
    t.second = static_cast<int>(rest % kTicksPerMinute / kTicksPerSecond);
    // Ticks below a millisecond are dropped, so converting back with FromDateTime can give a
    // slightly earlier time.
    t.millisecond = static_cast<int>(rest % kTicksPerSecond / kTicksPerMillisecond);
    return t;
}

int64_t UtcClock::FromDateTime(const UtcDateTime& t) {
    const int64_t days = DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return days * kTicksPerDay + t.hour * kTicksPerHour + t.minute * kTicksPerMinute + t.second * kTicksPerSecond +
           t.millisecond * kTicksPerMillisecond;
}

int64_t UtcClock::FromUnixSeconds(double seconds) {
    return kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

}  // namespace engine
