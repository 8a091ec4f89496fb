#pragma once
// UtcClock: the device's UTC time as 64-bit ticks of 100 ns since midnight, 1 January of year 1 (UTC), the form the
// game stores in the preference store. It reads the system clock unless a test (or a tool) has fixed it: once set,
// the clock stands still at the set value and moves only when advanced. Lives with the current engine.

#include <cstdint>

namespace engine {

/// A calendar date and time of day in UTC (proleptic Gregorian calendar).
struct UtcDateTime {
    int year = 1;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const UtcDateTime&, const UtcDateTime&) = default;
};

class UtcClock {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    /// Ticks at 1970-01-01 00:00:00 UTC.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    /// Now, in ticks: the system clock, or the fixed value.
    static int64_t NowTicks();
    static UtcDateTime Now() { return ToDateTime(NowTicks()); }

    /// Fixes the clock at `ticks` (it stands still until advanced or set again).
    static void SetNowTicks(int64_t ticks);
    static void SetNow(const UtcDateTime& time) { SetNowTicks(FromDateTime(time)); }
    /// Moves the clock on (a clock still on the system time is fixed at now first). Negative values move it back.
    static void AdvanceTicks(int64_t ticks);
    static void AdvanceSeconds(double seconds);
    /// Back to the system clock.
    static void UseSystemClock();
    static bool IsFixed();

    static UtcDateTime ToDateTime(int64_t ticks);
    /// Ticks of a date and time; fields out of range are not normalised (the caller passes a real date).
    static int64_t FromDateTime(const UtcDateTime& time);
    static int64_t FromUnixSeconds(double seconds);
};

}  // namespace engine
