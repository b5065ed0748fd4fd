#include "platform/clock/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/clock/stored_moment.h"

namespace zr::test {
namespace {

class WallClockTest : public testing::Test {
 protected:
  void SetUp() override { clock.SetUtcOffset(TimeSpan::FromHours(2)); }
  WallClock clock;
};

TEST_F(WallClockTest, SetNowGivesLocalAndUtcReadings) {
  clock.SetNow(DateTime(2026, 12, 23, 10));
  EXPECT_TRUE(clock.IsSet());
  EXPECT_EQ(clock.Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(clock.Now().Ticks(), DateTime(2026, 12, 23, 10).Ticks());
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.UtcNow().Ticks(), DateTime(2026, 12, 23, 8).Ticks());

  // A UTC moment names the same instant: 23:00 UTC is 01:00 the next day at +02:00.
  clock.SetNow(DateTime(2026, 12, 31, 23, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(clock.Now().ToString(), "2027-01-01T01:00:00");

  // A local setting stays what it says when the offset changes afterwards.
  clock.SetNow(DateTime(2026, 12, 23, 10));
  clock.SetUtcOffset(TimeSpan::FromHours(-5));
  EXPECT_EQ(clock.Now().Hour(), 10);
  EXPECT_EQ(clock.UtcNow().Hour(), 15);
}

TEST_F(WallClockTest, AdvanceMovesASetClockWithoutDrift) {
  DateTime start(2026, 12, 23, 23, 0);
  clock.SetNow(start);
  // An hour of 60 Hz frames is an hour to the tick; rounding each 166'666.67-tick frame would
  // drift 7.2 ms, summing seconds in a double a few ticks.
  for (int frame = 0; frame < 60 * 3600; ++frame) clock.Advance(1.0 / 60);
  EXPECT_EQ((clock.Now() - start).Ticks(), 3600 * TimeSpan::TicksPerSecond);
  EXPECT_EQ(clock.Now().Date().Ticks(), DateTime(2026, 12, 24).Ticks());  // the daily file opens

  DateTime before = clock.Now();
  clock.Advance(-5);
  clock.Advance(std::nan(""));
  clock.Advance(INFINITY);
  EXPECT_EQ(clock.Now().Ticks(), before.Ticks());

  clock.SetFrozen(true);
  clock.Advance(10);
  EXPECT_EQ(clock.Now().Ticks(), before.Ticks());
  clock.SetFrozen(false);
  clock.Advance(10);
  EXPECT_EQ((clock.Now() - before).TotalSeconds(), 10);

  // Setting again starts over from the new moment.
  clock.SetNow(start);
  EXPECT_EQ(clock.Now().Ticks(), start.Ticks());
}

TEST_F(WallClockTest, ResetReadsTheSystemClock) {
  clock.SetNow(DateTime(2026, 12, 23, 10));
  clock.Reset();
  EXPECT_FALSE(clock.IsSet());
  clock.Advance(3600);  // nothing to move: the system clock runs by itself

  using namespace std::chrono;
  int64_t systemTicks = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
  TimeSpan skew = clock.UtcNow() - DateTime::FromTicks(DateTime::UnixEpochTicks + systemTicks);
  EXPECT_LT(std::abs(skew.TotalSeconds()), 5);
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);

  // A fixed offset also applies to the system time.
  clock.SetUtcOffset(TimeSpan::FromHours(3));
  EXPECT_NEAR((clock.Now() - clock.UtcNow()).TotalHours(), 3, 1.0 / 3600);
}

class SharedWallClockTest : public testing::Test {
 protected:
  void TearDown() override { clock.Reset(); }
  WallClock& clock = WallClock::Shared();
};

// The three-hour wait after a bust, saved as text and counted down on a set clock.
TEST_F(SharedWallClockTest, BustCountdownReachesZeroExactly) {
  clock.SetUtcOffset(TimeSpan::FromHours(2));
  clock.SetNow(DateTime(2026, 12, 23, 10));
  std::string saved = ToStoredMoment(clock.Now());

  auto remaining = [&] { return FromStoredMoment(saved)->AddHours(3) - clock.Now(); };
  EXPECT_EQ(FormatHms(remaining()), "03:00:00");
  // 0.02 s fixed frames: 2 h 59 min 59 s of them must leave exactly one second.
  for (int frame = 0; frame < 50 * (3 * 3600 - 1); ++frame) clock.Advance(0.02);
  EXPECT_EQ(FormatHms(remaining()), "00:00:01");
  for (int frame = 0; frame < 50; ++frame) clock.Advance(0.02);
  EXPECT_EQ(FormatHms(remaining()), "00:00:00");
  EXPECT_LE(remaining().Ticks(), 0);
}

// POSIX TZ rules need no zone files, so the system zone can be pinned for the test.
class SystemTimeZoneTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void UseZone(const char* rule) {
    setenv("TZ", rule, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(SystemTimeZoneTest, OffsetFollowsTheZonesRulesAtEachMoment) {
  const TimeZone& zone = SystemTimeZone::Instance();
  UseZone("UTC-5:30");  // POSIX writes east of Greenwich as negative
  EXPECT_EQ(zone.UtcOffset(DateTime(2026, 7, 1)), TimeSpan::FromMinutes(330));

  // Central Europe: +01:00, summer time +02:00 from the last Sunday of March, 02:00, to the last
  // Sunday of October, 03:00.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    DateTime moment;
    int hours;
  } cases[] = {
      {DateTime(2026, 1, 15, 12), 1},
      {DateTime(2026, 7, 15, 12), 2},
      {DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc), 1},
      {DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc), 2},
      // 2026-03-29 is that last Sunday: 00:59 UTC is still winter, 01:00 UTC is summer.
      {DateTime(2026, 3, 29, 0, 59, 0, DateTimeKind::Utc), 1},
      {DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc), 2},
      {DateTime(1900, 1, 1), 1},  // before time_t's epoch
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone.UtcOffset(c.moment), TimeSpan::FromHours(c.hours)) << c.moment.ToString();
  }
  DateTime summerNoon(2026, 7, 15, 12);
  EXPECT_EQ(summerNoon.ToUtc(zone).ToLocal(zone).Ticks(), summerNoon.Ticks());
}

}  // namespace
}  // namespace zr::test
