// Where the offset of local time from UTC comes from: fixed for tests and the command line, or
// the system's own zone (daylight saving included).
#pragma once
#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"

namespace zr {

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // Local minus UTC at `moment`, read as the kind it carries. A local time that a clock change
  // skips or repeats gets one of the offsets around it.
  virtual TimeSpan UtcOffset(const DateTime& moment) const = 0;
};

class FixedTimeZone final : public TimeZone {
 public:
  explicit FixedTimeZone(TimeSpan offset) : offset_(offset) {}
  TimeSpan UtcOffset(const DateTime&) const override { return offset_; }

 private:
  TimeSpan offset_;
};

// localtime_r / mktime and tm_gmtoff; zero where the C library has no answer.
class SystemTimeZone final : public TimeZone {
 public:
  static const SystemTimeZone& Instance();
  TimeSpan UtcOffset(const DateTime& moment) const override;
};

}  // namespace zr
