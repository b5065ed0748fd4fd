// The game's source of "now": the system clock and zone by default; set by tests and the command
// line to a fixed moment that moves only as the engine feeds it frame time, so runs repeat exactly.
#pragma once
#include <optional>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/clock/time_zone.h"

namespace zr {

class WallClock {
 public:
  // The one the game reads; not thread-safe, like the rest of the frame loop.
  static WallClock& Shared();

  DateTime Now() const;  // local
  DateTime UtcNow() const;

  // From here on now is `moment` (of either kind) plus the seconds fed to Advance.
  void SetNow(DateTime moment);
  // Real, unscaled seconds of a frame. Moves only a set, unfrozen clock; never backwards.
  void Advance(double seconds);
  // A frozen set clock ignores Advance.
  void SetFrozen(bool frozen) { frozen_ = frozen; }
  bool IsFrozen() const { return frozen_; }
  bool IsSet() const { return start_.has_value(); }

  // Replaces the system's offset, whichever way now is read.
  void SetUtcOffset(TimeSpan offset) { fixedZone_.emplace(offset); }
  const TimeZone& Zone() const;

  // Back to the system clock and the system's offset.
  void Reset();

 private:
  std::optional<DateTime> start_;
  TimeSpan elapsed_;
  // What the nearest whole tick left over, within ±0.5: neither rounding each 1/60 s frame nor
  // summing seconds in a double keeps hours of frames exact.
  double carryTicks_ = 0;
  bool frozen_ = false;
  std::optional<FixedTimeZone> fixedZone_;
};

}  // namespace zr
