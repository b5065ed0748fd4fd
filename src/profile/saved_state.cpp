#include "profile/saved_state.h"

#include <optional>
#include <utility>

namespace zr::saved {

// A value of another kind that does not convert counts as absent: it gets the default too.

int ReadInt(PrefStore& store, std::string_view key, int fallback) {
  if (std::optional<int> v = store.FindInt(key)) return *v;
  store.SetInt(key, fallback);
  return fallback;
}

float ReadFloat(PrefStore& store, std::string_view key, float fallback) {
  if (std::optional<float> v = store.FindFloat(key)) return *v;
  store.SetFloat(key, fallback);
  return fallback;
}

std::string ReadString(PrefStore& store, std::string_view key, std::string_view fallback) {
  if (std::optional<std::string> v = store.FindString(key)) return std::move(*v);
  store.SetString(key, fallback);
  return std::string(fallback);
}

}  // namespace zr::saved
