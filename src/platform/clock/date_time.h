// A moment on the proleptic Gregorian calendar in 100-ns ticks since 0001-01-01 00:00, read as
// local or UTC time: bust times, daily resets and reward cycles.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/time_span.h"

namespace zr {

class TimeZone;

enum class DateTimeKind { Local, Utc };

class DateTime {
 public:
  // 9999-12-31 23:59:59.9999999; 0 is 0001-01-01 00:00.
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00, where time_t and the system clock count from.
  static constexpr int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

  constexpr DateTime() = default;
  // Parts that name no moment (2100-02-29, hour 24) give 0001-01-01 00:00: these constructors are
  // for parts the code itself spells out; input from outside goes through TryMake or Parse.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Local);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Local);
  static std::optional<DateTime> TryMake(int year, int month, int day, int hour, int minute,
                                         int second, int millisecond = 0,
                                         DateTimeKind kind = DateTimeKind::Local);
  // Clamped to 0 … MaxTicks.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Local);

  static bool IsLeapYear(int year);
  // 0 for a month outside 1 … 12.
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;  // of the month, 1 … 31
  int DayOfYear() const;  // 1 … 366
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  // Midnight at the start of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

  // Results past either end of the calendar clamp to it rather than wrap.
  DateTime Add(TimeSpan span) const;
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }

  // The same instant in the other reading; already-local (already-UTC) moments come back as they
  // are. Without a zone, the shared wall clock's offset applies.
  DateTime ToLocal(const TimeZone& zone) const;
  DateTime ToUtc(const TimeZone& zone) const;
  DateTime ToLocal() const;
  DateTime ToUtc() const;

  // "YYYY-MM-DDTHH:MM:SS", for the command line and logs.
  std::string ToString() const;
  // Exactly that form, with a real date and time; anything else is nullopt.
  static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Local);

  // Arithmetic and comparisons look at the ticks only, never the kind: convert both sides to one
  // kind first.
  friend DateTime operator+(DateTime moment, TimeSpan span) { return moment.Add(span); }
  friend DateTime operator-(DateTime moment, TimeSpan span) { return moment.Add(-span); }
  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.ticks_ - b.ticks_); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Local;
};

}  // namespace zr
