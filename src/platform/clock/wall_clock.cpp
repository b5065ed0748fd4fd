/*
 * Answers what time it is from one of two sources: the system clock while no start is set,
 * otherwise the start plus the time fed in. Local time from either goes through Zone(), so a fixed
 * offset also applies to the system clock.
 */
#include "platform/clock/wall_clock.h"

#include <chrono>
#include <cmath>

namespace zr {
namespace {

DateTime SystemUtcNow() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return DateTime::FromTicks(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

WallClock& WallClock::Shared() {
  static WallClock clock;
  return clock;
}

DateTime WallClock::Now() const {
  if (!start_) return SystemUtcNow().ToLocal(Zone());
  return start_->Add(elapsed_).ToLocal(Zone());
}

DateTime WallClock::UtcNow() const {
  if (!start_) return SystemUtcNow();
  return start_->Add(elapsed_).ToUtc(Zone());
}

void WallClock::SetNow(DateTime moment) {
  start_ = moment;
  elapsed_ = TimeSpan();
  carryTicks_ = 0;
}

void WallClock::Advance(double seconds) {
  if (!start_ || frozen_ || !std::isfinite(seconds) || seconds <= 0) return;
  // A 1/60 s frame is 166666.67 ticks: three frames add 166667, 166666 and 166667, exactly 500000,
  // as the carry goes -0.33, 0.33, 0.
  double ticks = seconds * TimeSpan::TicksPerSecond + carryTicks_;
  double whole = std::round(ticks);
  carryTicks_ = ticks - whole;
  // Past 2^62 ticks the calendar has long run out; saturate rather than overflow the cast.
  elapsed_ += TimeSpan::FromTicks(whole < 0x1p62 ? static_cast<int64_t>(whole) : int64_t{1} << 62);
}

const TimeZone& WallClock::Zone() const {
  if (fixedZone_) return *fixedZone_;
  return SystemTimeZone::Instance();
}

// A fresh object also drops the frozen flag and the fixed offset.
void WallClock::Reset() { *this = WallClock(); }

}  // namespace zr
