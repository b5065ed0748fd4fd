/*
 * Checks calendar arithmetic on a moment stored as a count of 100 ns ticks from the start of year
 * 1, plus a kind, UTC or local. Hand-computed tick counts pin down single dates, and a walk over
 * the whole calendar covers the joins between them. The rest covers refusal of impossible dates,
 * adding and subtracting spans, conversion through a zone passed in by the caller, and the text
 * form. Many checks compare Ticks() and Kind() separately, because comparing two moments ignores
 * the kind.
 */
#include "platform/clock/date_time.h"

#include <gtest/gtest.h>

#include "platform/clock/time_zone.h"

namespace zr::test {
namespace {

constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;  // 864'000'000'000

struct Civil {
  int year, month, day, hour, minute, second, millisecond;
};

// Days before Y-M-D = (Y-1) × 365 + (Y-1)/4 − (Y-1)/100 + (Y-1)/400 + days before the month + D − 1.
struct TicksCase {
  Civil civil;
  int64_t ticks;
};
// The tick counts are derived from the formula above and not from DateTime, so a matching mistake
// in both directions of the conversion cannot hide. For 2026-12-23, 739'972 days plus 8 hours is
// the value listed.
constexpr TicksCase kTicksCases[] = {
    {{1, 1, 1, 0, 0, 0, 0}, 0},
    // 1969 × 365 + 492 − 19 + 4 = 719'162 days.
    {{1970, 1, 1, 0, 0, 0, 0}, 719'162 * kTicksPerDay},
    // 1999 × 365 + 499 − 19 + 4 = 730'119 days → 630'822'816'000'000'000.
    {{2000, 1, 1, 0, 0, 0, 0}, 630'822'816'000'000'000},
    // 2025 × 365 + 506 − 20 + 5 = 739'616; + 334 (Jan…Nov) + 22 = 739'972 days; + 8 × 36e9.
    {{2026, 12, 23, 8, 0, 0, 0}, 639'336'096'000'000'000},
    // 2023 × 365 + 505 − 20 + 5 = 738'885; + 31 + 28 (leap day) = 738'944 days; + 12 h 34 min 56.789 s.
    {{2024, 2, 29, 12, 34, 56, 789},
     738'944 * kTicksPerDay + 12 * TimeSpan::TicksPerHour + 34 * TimeSpan::TicksPerMinute +
         56 * TimeSpan::TicksPerSecond + 789 * TimeSpan::TicksPerMillisecond},
    // The last millisecond of 9999: 10'000 ticks short of one past the end.
    {{9999, 12, 31, 23, 59, 59, 999}, DateTime::MaxTicks - 9'999},
};

TEST(DateTimeTest, PartsAndTicksConvertBothWays) {
  for (const TicksCase& c : kTicksCases) {
    const Civil& p = c.civil;
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(DateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond).Ticks(), c.ticks);
    // The way back splits the count into parts again; the rows with times and the one at the end
    // of 9999 would show a carry into the wrong field.
    DateTime moment = DateTime::FromTicks(c.ticks);
    EXPECT_EQ(moment.Year(), p.year);
    EXPECT_EQ(moment.Month(), p.month);
    EXPECT_EQ(moment.Day(), p.day);
    EXPECT_EQ(moment.Hour(), p.hour);
    EXPECT_EQ(moment.Minute(), p.minute);
    EXPECT_EQ(moment.Second(), p.second);
    EXPECT_EQ(moment.Millisecond(), p.millisecond);
  }
}

// Every day of the calendar follows the one before it: catches slips at the 4-, 100- and
// 400-year cycle ends that single vectors miss.
TEST(DateTimeTest, EveryDayFollowsThePreviousOne) {
  int year = 1, month = 1, day = 1, dayOfYear = 1;
  // n counts days from 0001-01-01 and ends with 9999-12-31, whose last tick is MaxTicks.
  for (int64_t n = 0; n * kTicksPerDay <= DateTime::MaxTicks; ++n) {
    // The day's last tick is split into parts here, and its first tick is built from parts below,
    // so both edges must belong to the same day.
    DateTime moment = DateTime::FromTicks(n * kTicksPerDay + kTicksPerDay - 1);
    ASSERT_EQ(moment.Year(), year) << n;
    ASSERT_EQ(moment.Month(), month) << n;
    ASSERT_EQ(moment.Day(), day) << n;
    ASSERT_EQ(moment.DayOfYear(), dayOfYear) << n;
    ASSERT_EQ(DateTime(year, month, day).Ticks(), n * kTicksPerDay) << n;
    ++dayOfYear;
    // Month lengths come from the class itself, so DaysInMonth and the tick conversion must agree,
    // leap years included.
    if (++day > DateTime::DaysInMonth(year, month)) {
      day = 1;
      // The commas keep all three assignments under the one condition: a new year resets month and
      // day of year together.
      if (++month > 12) month = 1, dayOfYear = 1, ++year;
    }
  }
  // Stepping past 9999-12-31 leaves the counter at 10000, which proves that the walk reached the
  // end.
  EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, OnlyRealDatesAndTimesCanBeMade) {
  EXPECT_TRUE(DateTime::TryMake(2024, 2, 29, 0, 0, 0));  // divisible by 4
  EXPECT_TRUE(DateTime::TryMake(2000, 2, 29, 0, 0, 0));  // by 400
  EXPECT_FALSE(DateTime::TryMake(2100, 2, 29, 0, 0, 0));  // by 100 only
  EXPECT_FALSE(DateTime::TryMake(2023, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 4, 31, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 13, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 0, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(0, 12, 31, 0, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(10000, 1, 1, 0, 0, 0));
  // 24:00 is not accepted as another way to write the next midnight.
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 24, 0, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 0, 60, 0));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 0, 0, -1));
  EXPECT_FALSE(DateTime::TryMake(2026, 1, 1, 0, 0, 0, 1000));
  // TryMake reports an impossible date as empty, but the constructor has no such way out and
  // yields tick 0, the same as 0001-01-01.
  EXPECT_EQ(DateTime(2100, 2, 29).Ticks(), 0);

  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  // In a leap year 1 March is day 61, in others day 60, so the two rows show the leap day being
  // counted for 2024 and not for 2100.
  EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);  // 31 + 29 + 1
  EXPECT_EQ(DateTime(2100, 3, 1).DayOfYear(), 60);  // 31 + 28 + 1
}

TEST(DateTimeTest, AddingCrossesMonthAndYearEnds) {
  struct Case {
    // Used in the failure message alone; the comparison is between result and expected.
    DateTime start;
    DateTime result;
    DateTime expected;
  } cases[] = {
      {DateTime(2026, 1, 31), DateTime(2026, 1, 31).AddDays(1), DateTime(2026, 2, 1)},
      {DateTime(2024, 2, 28), DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29)},
      {DateTime(2100, 2, 28), DateTime(2100, 2, 28).AddDays(1), DateTime(2100, 3, 1)},
      {DateTime(2024, 1, 31), DateTime(2024, 1, 31).AddDays(30), DateTime(2024, 3, 1)},
      {DateTime(2026, 3, 1), DateTime(2026, 3, 1).AddDays(-1), DateTime(2026, 2, 28)},
      {DateTime(2026, 12, 31, 23), DateTime(2026, 12, 31, 23).AddHours(3), DateTime(2027, 1, 1, 2)},
      {DateTime(2026, 6, 30, 23, 50), DateTime(2026, 6, 30, 23, 50).AddMinutes(15), DateTime(2026, 7, 1, 0, 5)},
      {DateTime(2026, 1, 1), DateTime(2026, 1, 1).AddSeconds(-0.5), DateTime(2025, 12, 31, 23, 59, 59, 500)},
      {DateTime(2026, 1, 1), DateTime(2026, 1, 1).AddDays(0.5), DateTime(2026, 1, 1, 12)},
      {DateTime(2026, 1, 1), DateTime(2026, 1, 1) - TimeSpan::FromDays(365), DateTime(2025, 1, 1)},
      // The calendar's ends hold instead of wrapping.
      {DateTime(9999, 12, 31), DateTime(9999, 12, 31).AddDays(2), DateTime::FromTicks(DateTime::MaxTicks)},
      {DateTime(1, 1, 1, 1), DateTime(1, 1, 1, 1).AddHours(-2), DateTime(1, 1, 1)},
      {DateTime(2026, 1, 1), DateTime(2026, 1, 1).AddDays(-1e300), DateTime(1, 1, 1)},
  };
  for (const Case& c : cases) {
    // The last rows go past the calendar's ends. -1e300 days cannot fit in a 64-bit tick count, so
    // it has to be limited before it becomes an integer, and it ends at the first moment.
    EXPECT_EQ(c.result.Ticks(), c.expected.Ticks()) << c.start.ToString() << " gave " << c.result.ToString();
  }
  // Adding keeps the kind; the loop above compares ticks and would not notice its loss.
  EXPECT_EQ(DateTime(2026, 1, 31, 0, 0, 0, DateTimeKind::Utc).AddDays(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, DifferencesDatesAndComparisons) {
  // Busted at 22:30, free three hours later; at midnight 1 h 30 min remain.
  DateTime bust(2026, 12, 22, 22, 30);
  // 22:30 plus three hours is 01:30 on the 23rd, 90 minutes after midnight.
  TimeSpan remaining = bust.AddHours(3) - DateTime(2026, 12, 23);
  EXPECT_EQ(remaining, TimeSpan::FromMinutes(90));
  // The difference is -27 hours. Its parts truncate toward zero and share the sign, so it reads as
  // -1 day and -3 hours, not -2 days and +21 hours.
  EXPECT_EQ((DateTime(2026, 12, 22) - DateTime(2026, 12, 23, 3)).Hours(), -3);
  EXPECT_EQ((DateTime(2026, 12, 22) - DateTime(2026, 12, 23, 3)).Days(), -1);

  DateTime moment(2026, 12, 23, 10, 0, 5, 123, DateTimeKind::Utc);
  // Date() drops the time of day but keeps the kind.
  EXPECT_EQ(moment.Date().Ticks(), DateTime(2026, 12, 23).Ticks());
  EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Utc);

  EXPECT_LT(bust, bust.AddSeconds(1));
  EXPECT_GT(bust, bust.Date());
  // Ticks only: the same digits are equal whatever their kind.
  EXPECT_EQ(DateTime(2026, 1, 1), DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc));
}

TEST(DateTimeTest, ConvertsWithTheZoneOffset) {
  // The offset is what is added to UTC to get local time, so zones west of Greenwich are negative.
  FixedTimeZone west(-(TimeSpan::FromHours(5) + TimeSpan::FromMinutes(30)));
  // 03:00 UTC − 5 h 30 min = 21:30 the day before, in the year before.
  DateTime utc(2026, 1, 1, 3, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocal(west);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Ticks(), DateTime(2025, 12, 31, 21, 30).Ticks());
  // The way back takes the same offset off again and must land on the starting tick.
  EXPECT_EQ(local.ToUtc(west).Ticks(), utc.Ticks());
  EXPECT_EQ(local.ToUtc(west).Kind(), DateTimeKind::Utc);

  // Converting to the kind a moment already has must not shift it again.
  EXPECT_EQ(local.ToLocal(west).Ticks(), local.Ticks());
  EXPECT_EQ(utc.ToUtc(west).Ticks(), utc.Ticks());
}

TEST(DateTimeTest, TextRoundTrips) {
  DateTime moment(2026, 12, 23, 8, 5, 9);
  EXPECT_EQ(moment.ToString(), "2026-12-23T08:05:09");
  // A default-made moment is tick 0, and years are padded to four digits.
  EXPECT_EQ(DateTime().ToString(), "0001-01-01T00:00:00");
  // MaxTicks lies 0.9999999 s into its last second; the fraction is cut off, since rounding up
  // would leave the calendar.
  EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks).ToString(), "9999-12-31T23:59:59");

  auto parsed = DateTime::Parse("2026-12-23T08:05:09");
  // Must hold before the pointer-style reads below, which are not valid on an empty result.
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Ticks(), moment.Ticks());
  // The text carries no zone, so the kind is Local unless the caller passes another.
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Parse("2024-02-29T23:59:59", DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);

  // The format is exact: no missing part, space separator or trailing Z. A sign or space inside a
  // number, as in "+2" or " 9", is refused although common number parsers accept it, and
  // well-formed text still has to name a real date and time.
  for (const char* bad : {"", "2026-12-23", "2026-12-23 08:05:09", "2026-12-23T08:05", "2026-12-23T08:05:09Z",
                          "2100-02-29T00:00:00", "2026-12-23T24:00:00", "2026-12-23T08:60:00",
                          "0000-01-01T00:00:00", "2026-+2-23T08:05:09", "2026-12-23T08:05: 9"}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace zr::test
