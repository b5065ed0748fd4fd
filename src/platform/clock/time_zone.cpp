#include "platform/clock/time_zone.h"

#include <ctime>

namespace zr {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

const SystemTimeZone& SystemTimeZone::Instance() {
  static const SystemTimeZone zone;
  return zone;
}

TimeSpan SystemTimeZone::UtcOffset(const DateTime& moment) const {
  std::tm parts{};
  if (moment.Kind() == DateTimeKind::Utc) {
    std::time_t seconds = FloorDiv(moment.Ticks() - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
    if (!localtime_r(&seconds, &parts)) return TimeSpan();
  } else {
    parts.tm_year = moment.Year() - 1900;
    parts.tm_mon = moment.Month() - 1;
    parts.tm_mday = moment.Day();
    parts.tm_hour = moment.Hour();
    parts.tm_min = moment.Minute();
    parts.tm_sec = moment.Second();
    parts.tm_isdst = -1;  // let the zone decide whether summer time applies
    // -1 is also a real answer (1969-12-31 23:59:59 UTC), so a failure shows as an untouched tm.
    parts.tm_wday = -1;
    std::mktime(&parts);
    if (parts.tm_wday == -1) return TimeSpan();
  }
  return TimeSpan::FromTicks(parts.tm_gmtoff * TimeSpan::TicksPerSecond);
}

}  // namespace zr
