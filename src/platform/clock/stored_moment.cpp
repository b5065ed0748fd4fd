/*
 * Packs a moment's kind and ticks into one 64-bit word and prints it in decimal, or parses the
 * text and unpacks the word the same way. The overloads without a zone forward to those with one,
 * so both share one layout. A local moment passes through UTC, so reading it under another zone
 * gives the same instant at that zone's local time.
 */
#include "platform/clock/stored_moment.h"

#include <charconv>
#include <cstdint>

#include "platform/clock/wall_clock.h"

namespace zr {
namespace {

constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcBit - 1;

}  // namespace

std::string ToStoredMoment(const DateTime& moment) {
  return ToStoredMoment(moment, WallClock::Shared().Zone());
}

std::string ToStoredMoment(const DateTime& moment, const TimeZone& zone) {
  uint64_t bits = moment.Kind() == DateTimeKind::Utc
                      ? kUtcBit | static_cast<uint64_t>(moment.Ticks())
                      : kLocalBit | static_cast<uint64_t>(moment.ToUtc(zone).Ticks());
  // Two's complement: the local bit makes the text negative.
  auto value = static_cast<int64_t>(bits);
  char text[24];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::optional<DateTime> FromStoredMoment(std::string_view text) {
  return FromStoredMoment(text, WallClock::Shared().Zone());
}

std::optional<DateTime> FromStoredMoment(std::string_view text, const TimeZone& zone) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use: "12x" would pass as 12 without the
  // check on ptr.
  if (error != std::errc() || ptr != end) return std::nullopt;

  auto bits = static_cast<uint64_t>(value);
  auto ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks > DateTime::MaxTicks) return std::nullopt;
  // Tested first, so a value with both bits set reads as local.
  if (bits & kLocalBit) return DateTime::FromTicks(ticks, DateTimeKind::Utc).ToLocal(zone);
  if (bits & kUtcBit) return DateTime::FromTicks(ticks, DateTimeKind::Utc);
  return DateTime::FromTicks(ticks, DateTimeKind::Local);
}

}  // namespace zr
