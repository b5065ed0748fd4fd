/*
 * Converts between a single tick count and calendar fields. Parts go through ValidParts and then
 * PartsToTicks on the way in; ToCivil undoes that for the date getters and ToString. Parse checks
 * the shape of the text and leaves the calendar rules to TryMake. Adding a span and changing
 * between local and UTC work on ticks alone and end in FromTicks, which keeps the result on the
 * calendar.
 */
#include "platform/clock/date_time.h"

#include <algorithm>
#include <charconv>

#include "platform/clock/time_zone.h"
#include "platform/clock/wall_clock.h"

namespace zr {
namespace {

// A century is 25 * 1461 - 1 = 36524 days, as its last year is usually not leap; four of them plus
// the one leap day regained make 146097.
constexpr int kDaysTo400Years = 146097;
constexpr int kDaysTo100Years = 36524;
constexpr int kDaysTo4Years = 1461;
// Entry m - 1 holds the days before month m. The thirteenth entry, the year's length, lets
// December be handled like any other month.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

struct CivilDate {
  int year, month, day, dayOfYear;
};

// Whole years first, with their leap days, then the days inside this year. For 1970-01-01, y is
// 1969: 718685 + 492 - 19 + 4 = 719162, the day count behind UnixEpochTicks. The month indexes a
// table, so it must already be valid.
int64_t DaysBefore(int year, int month, int day) {
  const int* toMonth = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + toMonth[month - 1] + day - 1;
}

// Peels whole 400-, 100-, 4- and 1-year cycles off the day count; the last year of a 100- or
// 1-year cycle is one day longer, which is why those counts stop at 3.
CivilDate ToCivil(int64_t ticks) {
  int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
  int y400 = n / kDaysTo400Years;
  n -= y400 * kDaysTo400Years;
  // Day 146096, 400-12-31, shows the cap: 146096 / 36524 is 4, held to 3, leaving 36524. Then y4
  // is 24, leaving 1460, and y1 is 4, again held to 3, leaving 365. The year is 300 + 96 + 3 + 1 =
  // 400, and day 365 of a leap year is December 31.
  int y100 = std::min(n / kDaysTo100Years, 3);
  n -= y100 * kDaysTo100Years;
  int y4 = n / kDaysTo4Years;
  n -= y4 * kDaysTo4Years;
  int y1 = std::min(n / 365, 3);
  n -= y1 * 365;
  int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const int* toMonth = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // n is now below the year's length, which is the table's last entry, so the search stops by
  // month 12.
  int month = 1;
  while (n >= toMonth[month]) ++month;
  return {year, month, n - toMonth[month - 1] + 1, n + 1};
}

bool ValidParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // The month's range is tested before the day's, which depends on it. Second 60 is refused, so a
  // leap second cannot be expressed.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
         minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int64_t PartsToTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return DaysBefore(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
         minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
         millisecond * TimeSpan::TicksPerMillisecond;
}

void AppendDigits(std::string& out, int value, int width) {
  // Any width other than 4 prints two digits: 7 gives "07". Higher digits would be dropped, but
  // years stop at 9999.
  for (int scale = width == 4 ? 1000 : 10; scale > 0; scale /= 10) {
    out += static_cast<char>('0' + value / scale % 10);
  }
}

// A fixed-width unsigned field; from_chars alone would also take a sign.
bool ReadField(std::string_view text, size_t at, size_t width, int& value) {
  // There is no bounds check here; Parse has already made sure the text is 19 characters long.
  for (size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // The result needs no check: the characters are all digits, and the four at most that Parse asks
  // for fit an int.
  std::from_chars(text.data() + at, text.data() + at + width, value);
  return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // On bad parts ticks_ keeps its default of 0, while the kind asked for is still set.
  if (ValidParts(year, month, day, hour, minute, second, millisecond)) {
    ticks_ = PartsToTicks(year, month, day, hour, minute, second, millisecond);
  }
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute,
                                          int second, int millisecond, DateTimeKind kind) {
  if (!ValidParts(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
  // No clamp is needed, as valid parts always land within 0 and MaxTicks.
  return DateTime(PartsToTicks(year, month, day, hour, minute, second, millisecond), kind);
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  return DateTime(std::clamp<int64_t>(ticks, 0, MaxTicks), kind);
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int* toMonth = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return toMonth[month] - toMonth[month - 1];
}

// Each of these getters repeats the whole conversion, so code that needs several fields does
// better with one ToCivil, as ToString does.
int DateTime::Year() const { return ToCivil(ticks_).year; }
int DateTime::Month() const { return ToCivil(ticks_).month; }
int DateTime::Day() const { return ToCivil(ticks_).day; }
int DateTime::DayOfYear() const { return ToCivil(ticks_).dayOfYear; }

DateTime DateTime::Add(TimeSpan span) const {
  // ticks_ is at most MaxTicks, far from the int64 ends, so the span saturates before wrapping.
  return FromTicks((TimeSpan::FromTicks(ticks_) + span).Ticks(), kind_);
}

DateTime DateTime::ToLocal(const TimeZone& zone) const {
  if (kind_ == DateTimeKind::Local) return *this;
  // The offset is local minus UTC, added here and subtracted in ToUtc: at +2 hours, 12:00 UTC
  // reads 14:00 local. The new kind makes a second ToLocal return the value unchanged.
  return FromTicks((TimeSpan::FromTicks(ticks_) + zone.UtcOffset(*this)).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::ToUtc(const TimeZone& zone) const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return FromTicks((TimeSpan::FromTicks(ticks_) - zone.UtcOffset(*this)).Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocal() const { return ToLocal(WallClock::Shared().Zone()); }
DateTime DateTime::ToUtc() const { return ToUtc(WallClock::Shared().Zone()); }

std::string DateTime::ToString() const {
  // Fractions of a second and the kind are not written, so reading the text back gives the whole
  // second, in whatever kind the caller passes to Parse.
  CivilDate date = ToCivil(ticks_);
  std::string text;
  text.reserve(19);
  AppendDigits(text, date.year, 4);
  text += '-';
  AppendDigits(text, date.month, 2);
  text += '-';
  AppendDigits(text, date.day, 2);
  text += 'T';
  AppendDigits(text, Hour(), 2);
  text += ':';
  AppendDigits(text, Minute(), 2);
  text += ':';
  AppendDigits(text, Second(), 2);
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, DateTimeKind kind) {
  // YYYY-MM-DDTHH:MM:SS
  // 0123456789012345678
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // Left unset because the chain below returns at the first bad field, before any of them is used.
  int year, month, day, hour, minute, second;
  if (!ReadField(text, 0, 4, year) || !ReadField(text, 5, 2, month) || !ReadField(text, 8, 2, day) ||
      !ReadField(text, 11, 2, hour) || !ReadField(text, 14, 2, minute) ||
      !ReadField(text, 17, 2, second)) {
    return std::nullopt;
  }
  // Digits in the right places can still name no real date, such as 2023-02-29; TryMake turns
  // those into nullopt.
  return TryMake(year, month, day, hour, minute, second, 0, kind);
}

}  // namespace zr
