/*
 * Pins down a duration held as a 64-bit count of ticks, 10'000 to the millisecond: how it splits
 * into whole parts or fractional totals, how doubles become ticks, what happens at the int64_t
 * limits and how a span prints as a countdown. Parts and countdown text run from tables of literal
 * rows, the rest from single checks. Ticks are compared exactly, while the totals go through
 * EXPECT_DOUBLE_EQ because they are doubles.
 */
#include "platform/clock/time_span.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zr::test {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// A tick count with the five parts it must split into. Nonzero parts take the sign of the ticks:
// -36 h is -1 day and -12 h, not -2 days and +12 h.
struct PartsCase {
  int64_t ticks;
  int days, hours, minutes, seconds, milliseconds;
};

// 1 d 2 h 3 min 4 s 5 ms = 864e9 + 2 × 36e9 + 3 × 6e8 + 4 × 1e7 + 5 × 1e4 = 937'840'050'000 ticks.
constexpr PartsCase kPartsCases[] = {
    {0, 0, 0, 0, 0, 0},
    {937'840'050'000, 1, 2, 3, 4, 5},
    {-937'840'050'000, -1, -2, -3, -4, -5},
    {90 * TimeSpan::TicksPerMinute, 0, 1, 30, 0, 0},
    {25 * TimeSpan::TicksPerHour, 1, 1, 0, 0, 0},     // the hours wrap at a day
    {-36 * TimeSpan::TicksPerHour, -1, -12, 0, 0, 0},
    {-1, 0, 0, 0, 0, 0},                              // truncated toward zero, not floored
    {TimeSpan::TicksPerSecond - 1, 0, 0, 0, 0, 999},
};

TEST(TimeSpanTest, PartsAreTruncatedComponents) {
  for (const PartsCase& c : kPartsCases) {
    SCOPED_TRACE(c.ticks);
    TimeSpan span = TimeSpan::FromTicks(c.ticks);
    EXPECT_EQ(span.Days(), c.days);
    EXPECT_EQ(span.Hours(), c.hours);
    EXPECT_EQ(span.Minutes(), c.minutes);
    EXPECT_EQ(span.Seconds(), c.seconds);
    EXPECT_EQ(span.Milliseconds(), c.milliseconds);
  }
}

TEST(TimeSpanTest, TotalsAreFractional) {
  // 90 min = 1.5 h = 1.5 / 24 = 0.0625 d = 5400 s.
  TimeSpan span = TimeSpan::FromMinutes(90);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 0.0625);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 90);
  EXPECT_DOUBLE_EQ(span.TotalSeconds(), 5400);
  EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 5'400'000);
  EXPECT_DOUBLE_EQ((-span).TotalHours(), -1.5);
  // One tick is 1/10'000 ms, so the total keeps a fraction that Milliseconds() truncates to 0.
  EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(-1).TotalMilliseconds(), -0.0001);
}

TEST(TimeSpanTest, FactoriesRoundToTheNearestTick) {
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), 864'000'000'000);
  EXPECT_EQ(TimeSpan::FromHours(3).Ticks(), 108'000'000'000);
  EXPECT_EQ(TimeSpan::FromMinutes(15).Ticks(), 9'000'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(-0.25).Ticks(), -2'500'000);
  // 1/60 s = 166'666.67 ticks.
  EXPECT_EQ(TimeSpan::FromSeconds(1.0 / 60).Ticks(), 166'667);
  // 0.00004 ms is 0.4 of a tick and rounds to 0. The next checks take doubles that no int64_t can
  // hold: NaN becomes zero, and huge values stop at the nearer limit.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00004).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromDays(std::nan("")).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), kMax);
  EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), std::numeric_limits<int64_t>::min());
}

TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfOverflowing) {
  TimeSpan hour = TimeSpan::FromHours(1);
  EXPECT_EQ(hour + TimeSpan::FromMinutes(30), TimeSpan::FromMinutes(90));
  EXPECT_EQ(hour - TimeSpan::FromMinutes(90), -TimeSpan::FromMinutes(30));
  EXPECT_LT(-hour, TimeSpan());
  EXPECT_GT(hour, TimeSpan::FromMinutes(59));

  TimeSpan max = TimeSpan::FromTicks(kMax);
  EXPECT_EQ((max + hour).Ticks(), kMax);
  // -max is one tick above the int64_t minimum, so the first hour already hits the lower limit and
  // the second must stay there.
  EXPECT_EQ((-max - hour - hour).Ticks(), std::numeric_limits<int64_t>::min());
  // The inner difference sits at the minimum, whose negation, 2^63, is one more than kMax, so the
  // result is clamped.
  EXPECT_EQ((-(-max - hour)).Ticks(), kMax);
}

TEST(TimeSpanTest, FormatHmsShowsACountdown) {
  struct Case {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan(), "00:00:00"},
      {TimeSpan::FromHours(3), "03:00:00"},
      {TimeSpan::FromMinutes(15) - TimeSpan::FromTicks(1), "00:14:59"},  // a started second is not shown
      {TimeSpan::FromTicks(937'840'050'000), "26:03:04"},                  // 1 d 2 h → 26 h
      {TimeSpan::FromHours(100), "100:00:00"},
      {TimeSpan::FromSeconds(-5), "00:00:00"},                             // the wait is over
  };
  for (const Case& c : cases) EXPECT_EQ(FormatHms(c.span), c.text) << c.span.Ticks();
}

}  // namespace
}  // namespace zr::test
