#include "profile/saved_state.h"

namespace zr::saved {

int ReadInt(PrefStore& store, std::string_view key, int fallback) {
  if (!store.HasKey(key)) store.SetInt(key, fallback);
  return store.GetInt(key);
}

float ReadFloat(PrefStore& store, std::string_view key, float fallback) {
  if (!store.HasKey(key)) store.SetFloat(key, fallback);
  return store.GetFloat(key);
}

std::string ReadString(PrefStore& store, std::string_view key, std::string_view fallback) {
  if (!store.HasKey(key)) store.SetString(key, fallback);
  return store.GetString(key);
}

}  // namespace zr::saved
