#pragma once
// The daily calendar's clock arithmetic, free of any scene: the claim interval in ticks, what a check does with the
// time since the last claim, the countdown shown while nothing can be claimed, and the stored timestamp's parsing.
// Ticks are the UTC clock's (engine/services/UtcClock.h): 100 ns since midnight, 1 January of year 1.
//
// Opening rule: more than one interval since the last claim opens the next day; two intervals or more restart the
// timer at the check (nothing opens); one interval or less, or a clock set back before the last claim, changes
// nothing.
//
// Countdown: "h:m:s" of the remaining time (interval - elapsed) without leading zeros; whole days count into the
// hours (a clock set back can leave more than a day to wait) and a wait that is over reads "0:0:0".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class CalendarStep { Nothing, OpenNextDay, RestartTimer };

/// What a check does after `elapsed` ticks since the last claim, with an interval of `interval` ticks.
CalendarStep CalendarStepFor(int64_t elapsed, int64_t interval);

/// "h:m:s" of `remaining` ticks, days folded into the hours, never negative.
std::string ComeBackCountdown(int64_t remaining);

/// The stored decimal ticks; nothing when the text is not a whole decimal 64-bit number.
std::optional<int64_t> ParseTicks(std::string_view text);

}  // namespace game
