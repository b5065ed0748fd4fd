/*
 * Wraps the shared wall clock, the stored form of moments and the clock texts, so the slots, the
 * file controller and the reminders handle times in one way.
 */
#include "menus/mostwanted/file_clock.h"

#include <cstdio>

#include "platform/clock/stored_moment.h"
#include "platform/clock/wall_clock.h"
#include "platform/store/pref_store.h"

namespace zr::mostwanted {
namespace {

std::string Hms(int h, int m, int s) {
  // Three ints of up to 11 characters, two colons and the terminator need at most 36 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  return text;
}

}  // namespace

DateTime Now() { return WallClock::Shared().Now(); }

std::optional<DateTime> ReadMoment(const PrefStore& prefs, std::string_view key) {
  if (!prefs.HasKey(key)) return std::nullopt;
  return FromStoredMoment(prefs.GetString(key));
}

void WriteMoment(PrefStore& prefs, std::string_view key, DateTime moment) {
  prefs.SetString(key, ToStoredMoment(moment));
}

std::string ClockText(DateTime moment) { return Hms(moment.Hour(), moment.Minute(), moment.Second()); }
// Days are dropped: a span of exactly one day reads 00:00:00, although HasTimeLeft is still true
// for it.
std::string ClockText(TimeSpan span) { return Hms(span.Hours(), span.Minutes(), span.Seconds()); }

bool SameDate(DateTime a, DateTime b) { return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day(); }

}  // namespace zr::mostwanted
