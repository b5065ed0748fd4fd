// The most-wanted files' clock: "now", stored moments that may be missing or empty, the clock
// texts of moments and spans, and whether a wait still has a whole second to run.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"

namespace zr {

class PrefStore;

namespace mostwanted {

inline constexpr double kRefreshDelay = 0.1;  // seconds after a reload before the slots are redrawn
inline constexpr double kTick = 1.0;          // one countdown step
inline constexpr int kWaitHours = 3;          // from a bust to the next slot's opening
inline constexpr double kFileDays = 1.0;      // a file's countdown

DateTime Now();
// The moment stored under `key`; nothing when the key is absent, empty or not a moment.
std::optional<DateTime> ReadMoment(const PrefStore& prefs, std::string_view key);
void WriteMoment(PrefStore& prefs, std::string_view key, DateTime moment);

// "HH:MM:SS" of a moment's time of day, or of a span's hours (0-23), minutes and seconds.
std::string ClockText(DateTime moment);
std::string ClockText(TimeSpan span);

// A span that still holds a whole second: a countdown with it left ticks on. (Looking at the
// hours, minutes and seconds parts alone would call a full day "over".)
inline bool HasTimeLeft(TimeSpan span) { return span >= TimeSpan::FromTicks(TimeSpan::TicksPerSecond); }

// The same calendar date (year, month and day), so a file of 5 March is over on 5 April.
bool SameDate(DateTime a, DateTime b);

}  // namespace mostwanted
}  // namespace zr
