// The text a moment is saved as: the decimal of a signed 64-bit value holding UTC ticks with
// bit 63 set for a local moment, or the ticks with bit 62 set for a UTC one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/date_time.h"
#include "platform/clock/time_zone.h"

namespace zr {

// Without a zone, the shared wall clock's offset applies, at the moment itself (not at now).
std::string ToStoredMoment(const DateTime& moment);
std::string ToStoredMoment(const DateTime& moment, const TimeZone& zone);

// A local moment comes back local and a UTC one UTC; a value with neither bit is local ticks as
// they are. Empty, malformed or out-of-range text is nullopt, "no moment".
std::optional<DateTime> FromStoredMoment(std::string_view text);
std::optional<DateTime> FromStoredMoment(std::string_view text, const TimeZone& zone);

}  // namespace zr
