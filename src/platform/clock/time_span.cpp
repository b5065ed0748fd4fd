/*
 * Does the span arithmetic that could leave the int64 range, clamping to the nearest end instead
 * of overflowing, and formats countdowns. The From functions share one rounding helper that works
 * in doubles; the operators work on ticks directly.
 */
#include "platform/clock/time_span.h"

#include <cmath>
#include <limits>

namespace zr {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TimeSpan FromUnits(double units, int64_t ticksPerUnit) {
  double ticks = std::round(units * static_cast<double>(ticksPerUnit));
  if (std::isnan(ticks)) return TimeSpan();
  // 2^63 is exact in a double; anything at or past it does not fit.
  if (ticks >= 9223372036854775808.0) return TimeSpan::FromTicks(kMax);
  // Strict, unlike the upper test: -2^63 is itself a valid int64.
  if (ticks < -9223372036854775808.0) return TimeSpan::FromTicks(kMin);
  return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, TicksPerMillisecond); }

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  int64_t sum;
  // A sum overflows only when both operands have the same sign, so the sign of b tells which end
  // was passed.
  if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum)) sum = b.ticks_ > 0 ? kMax : kMin;
  return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  int64_t difference;
  // Subtracting a negative can only overflow upwards, subtracting a positive only downwards.
  if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) difference = b.ticks_ < 0 ? kMax : kMin;
  return TimeSpan(difference);
}

// -kMin is one more than kMax and has no int64 value.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == kMin ? kMax : -ticks_); }

std::string FormatHms(TimeSpan span) {
  int64_t seconds = span.Ticks() > 0 ? span.Ticks() / TimeSpan::TicksPerSecond : 0;
  int64_t hours = seconds / 3600;
  // 3725 s is 1 hour, 3725 / 60 % 60 = 2 minutes and 3725 % 60 = 5 seconds: "01:02:05".
  int minutes = static_cast<int>(seconds / 60 % 60);
  int secs = static_cast<int>(seconds % 60);
  std::string text = std::to_string(hours);
  if (hours < 10) text.insert(0, 1, '0');
  text += ':';
  text += static_cast<char>('0' + minutes / 10);
  text += static_cast<char>('0' + minutes % 10);
  text += ':';
  text += static_cast<char>('0' + secs / 10);
  text += static_cast<char>('0' + secs % 10);
  return text;
}

}  // namespace zr
