#include "platform/clock/stored_moment.h"

#include <gtest/gtest.h>

#include "platform/clock/wall_clock.h"

namespace zr::test {
namespace {

const FixedTimeZone kPlusTwo(TimeSpan::FromHours(2));

// Summer time from April to September: +02:00 then, +01:00 otherwise.
class SummerTimeZone final : public TimeZone {
 public:
  TimeSpan UtcOffset(const DateTime& moment) const override {
    return TimeSpan::FromHours(moment.Month() >= 4 && moment.Month() <= 9 ? 2 : 1);
  }
};

TEST(StoredMomentTest, WritesHandComputedValues) {
  // UTC: bit 62 = 4'611'686'018'427'387'904, plus the ticks.
  EXPECT_EQ(ToStoredMoment(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc), kPlusTwo), "4611686018427387904");
  // 4'611'686'018'427'387'904 + 630'822'816'000'000'000 (2000-01-01).
  EXPECT_EQ(ToStoredMoment(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc), kPlusTwo), "5242508834427387904");
  // Local 10:00 at +02:00 is 08:00 UTC, 639'336'096'000'000'000 ticks; with bit 63 set the signed
  // value is that minus 2^63: 639'336'096'000'000'000 − 9'223'372'036'854'775'808.
  EXPECT_EQ(ToStoredMoment(DateTime(2026, 12, 23, 10), kPlusTwo), "-8584035940854775808");
}

TEST(StoredMomentTest, ReadsEachKind) {
  struct Case {
    const char* text;
    DateTimeKind kind;
    DateTime expected;  // read at +02:00
  } cases[] = {
      {"-8584035940854775808", DateTimeKind::Local, DateTime(2026, 12, 23, 10)},
      // Bit 63 alone: UTC tick 0, two hours later locally.
      {"-9223372036854775808", DateTimeKind::Local, DateTime(1, 1, 1, 2)},
      // Bits 63 and 62: the UTC ticks are the low 62 bits only.
      {"-4611686018427387904", DateTimeKind::Local, DateTime(1, 1, 1, 2)},
      {"5242508834427387904", DateTimeKind::Utc, DateTime(2000, 1, 1)},
      {"4611686018427387904", DateTimeKind::Utc, DateTime()},
      // Neither bit: local ticks as they are, no offset applied.
      {"630822816000000000", DateTimeKind::Local, DateTime(2000, 1, 1)},
      {"0", DateTimeKind::Local, DateTime()},
      {"3155378975999999999", DateTimeKind::Local, DateTime::FromTicks(DateTime::MaxTicks)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto moment = FromStoredMoment(c.text, kPlusTwo);
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->Kind(), c.kind);
    EXPECT_EQ(moment->Ticks(), c.expected.Ticks());
  }
}

TEST(StoredMomentTest, BadTextIsNoMoment) {
  for (const char* bad : {"", " ", "abc", "12x", "-", "99999999999999999999", "-99999999999999999999",
                          " 12", "12 ", "+12", "1.5", "0x10", "1e5",
                          // One tick past 9999-12-31 (3'155'378'976'000'000'000) in each encoding.
                          "3155378976000000000", "7767064994427387904", "-6067993060854775808"}) {
    EXPECT_FALSE(FromStoredMoment(bad, kPlusTwo)) << '"' << bad << '"';
  }
  // Not zero-terminated: the digits after the view must not be read.
  std::string_view cut = std::string_view("12345").substr(0, 2);
  EXPECT_EQ(FromStoredMoment(cut, kPlusTwo)->Ticks(), 12);
}

TEST(StoredMomentTest, RoundTripsUseTheOffsetAtTheMomentItself) {
  SummerTimeZone zone;
  const DateTime moments[] = {
      DateTime(2026, 1, 15, 12), DateTime(2026, 7, 15, 12), DateTime(2024, 2, 29, 23, 59, 59, 999),
      DateTime(9999, 12, 31, 21), DateTime(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc),
      DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc)};
  for (const DateTime& moment : moments) {
    SCOPED_TRACE(moment.ToString());
    auto back = FromStoredMoment(ToStoredMoment(moment, zone), zone);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), moment.Ticks());
    EXPECT_EQ(back->Kind(), moment.Kind());
  }
  // Saved in winter, the text holds the winter offset, whatever season it is read in.
  EXPECT_EQ(ToStoredMoment(DateTime(2026, 1, 15, 12), zone),
            ToStoredMoment(DateTime(2026, 1, 15, 12), FixedTimeZone(TimeSpan::FromHours(1))));
  EXPECT_EQ(ToStoredMoment(DateTime(2026, 7, 15, 12), zone),
            ToStoredMoment(DateTime(2026, 7, 15, 12), kPlusTwo));
}

class SharedClockTest : public testing::Test {
 protected:
  void SetUp() override { WallClock::Shared().SetUtcOffset(TimeSpan::FromHours(2)); }
  void TearDown() override { WallClock::Shared().Reset(); }
};

TEST_F(SharedClockTest, WithoutAZoneTheSharedClocksOffsetApplies) {
  EXPECT_EQ(ToStoredMoment(DateTime(2026, 12, 23, 10)), "-8584035940854775808");
  EXPECT_EQ(FromStoredMoment("-8584035940854775808")->Ticks(), DateTime(2026, 12, 23, 10).Ticks());
  EXPECT_EQ(DateTime(2026, 12, 23, 10).ToUtc().Ticks(), DateTime(2026, 12, 23, 8).Ticks());
  EXPECT_EQ(DateTime(2026, 12, 23, 8, 0, 0, DateTimeKind::Utc).ToLocal().Hour(), 10);
}

}  // namespace
}  // namespace zr::test
