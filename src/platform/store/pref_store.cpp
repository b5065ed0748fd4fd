#include "platform/store/pref_store.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace zr {
namespace {

// Floats compare by their bits: a NaN set again is no change (so no write every frame), and -0
// replacing 0 is one.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  return a == b;
}

}  // namespace

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PrefValue> PrefStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

int PrefStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : 0;
}

float PrefStore::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string PrefStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

void PrefStore::Commit() {
  if (!HasPendingChanges()) return;
  std::vector<Change> changes;
  changes.reserve(dirty_.size());
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    changes.push_back({key, it == values_.end() ? nullptr : &it->second});
  }
  if (!Persist(cleared_, changes)) return;
  dirty_.clear();
  cleared_ = false;
}

void PrefStore::Flush() {
  Commit();
  MakeDurable();
}

void PrefStore::ReplaceAll(std::map<std::string, PrefValue, std::less<>> values) {
  values_ = std::move(values);
  dirty_.clear();
  cleared_ = false;
}

}  // namespace zr
