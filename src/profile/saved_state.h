// Reading the saved state the one way the game does: a missing key is first written with its
// default, then read back, so after the first read the key always exists.
#pragma once
#include <string>
#include <string_view>

#include "platform/store/pref_store.h"

namespace zr::saved {

int ReadInt(PrefStore& store, std::string_view key, int fallback);
float ReadFloat(PrefStore& store, std::string_view key, float fallback);
std::string ReadString(PrefStore& store, std::string_view key, std::string_view fallback);

// Flags are ints: 1 yes, 0 no.
inline void WriteFlag(PrefStore& store, std::string_view key, bool value) { store.SetInt(key, value ? 1 : 0); }

// Built keys are plain concatenations; numbers in decimal.
inline void Append(std::string& out, std::string_view s) { out += s; }
inline void Append(std::string& out, const char* s) { out += s; }
inline void Append(std::string& out, const std::string& s) { out += s; }
inline void Append(std::string& out, int n) { out += std::to_string(n); }
template <class... Parts>
std::string Key(const Parts&... parts) {
  std::string out;
  (Append(out, parts), ...);
  return out;
}

// The clock text shown before any time exists.
inline constexpr const char* kEmptyClockText = "00:00:00";

}  // namespace zr::saved
