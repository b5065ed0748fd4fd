/*
 * Keeps typed preferences and race runs in memory and batches their changes for a subclass to
 * write. Set and DeleteKey update values_ and note the key in dirty_; Commit turns the noted keys
 * into Change entries for Persist and forgets them only once that succeeds. Typed reads go through
 * Find, which may itself repair or drop a stored value and so leave work for the next Commit.
 * ReplaceAll and ReplaceRuns load stored data and leave their part with nothing pending.
 */
#include "platform/store/pref_store.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"

namespace zr {
namespace {

template <class T>
constexpr const char* KindName() {
  if constexpr (std::is_same_v<T, int>) return "int";
  if constexpr (std::is_same_v<T, float>) return "float";
  return "string";
}

const char* KindOf(const PrefValue& v) {
  if (std::holds_alternative<int>(v)) return "an int";
  if (std::holds_alternative<float>(v)) return "a float";
  return "a string";
}

template <class T>
constexpr const char* AKind() {
  if constexpr (std::is_same_v<T, int>) return "an int";
  if constexpr (std::is_same_v<T, float>) return "a float";
  return "a string";
}

// The whole text as one number, nothing before or after it.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T out{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars skips no leading spaces and stops at the first character it cannot use: "12abc"
  // leaves ptr short of end, while "" and out-of-range numbers come back as errors.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return out;
}

std::optional<int> DoubleToInt(double d) {
  // Both bounds are exact doubles; NaN fails them.
  if (!(d >= -2147483648.0 && d < 2147483648.0) || d != std::trunc(d)) return std::nullopt;
  return static_cast<int>(d);
}

// The value `v` holds, as a T, when it says exactly that; non-finite floats say no number.
template <class T>
std::optional<T> Convert(const PrefValue& v) {
  // Past this line `v` holds one of the other two kinds, so each branch tests one pointer and may
  // then dereference the other.
  if (const T* same = std::get_if<T>(&v)) return *same;
  const int* i = std::get_if<int>(&v);
  const float* f = std::get_if<float>(&v);
  const std::string* s = std::get_if<std::string>(&v);
  if constexpr (std::is_same_v<T, int>) {
    if (f) return DoubleToInt(*f);
    if (auto whole = ParseWhole<int>(*s)) return whole;
    // "1e3" stops the int parse at the e but reads as 1000.0 here and gives 1000; "2.5" still
    // gives nothing.
    if (auto d = ParseWhole<double>(*s); d) return DoubleToInt(*d);
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, float>) {
    if (i) {
      // A float keeps 24 significant bits: 16777217 becomes 16777216, and casting back reveals the
      // loss.
      const float out = static_cast<float>(*i);
      // 2^31 rounds up out of int range; anything below it casts back safely.
      if (out >= 2147483648.0f || static_cast<int>(out) != *i) return std::nullopt;
      return out;
    }
    auto parsed = ParseWhole<float>(*s);
    // from_chars also accepts "inf" and "nan".
    if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
    return parsed;
  } else {
    if (i) return std::to_string(*i);
    if (!std::isfinite(*f)) return std::nullopt;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);  // shortest exact form
    if (ec != std::errc()) return std::nullopt;
    return std::string(buffer, end);
  }
}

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

template <class T>
std::optional<T> PrefStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  // A hand-edited file or an old build left another kind here: repair it once, so later reads
  // are plain and the file agrees.
  std::optional<T> converted = Convert<T>(it->second);
  if (converted) {
    // Logged before the assignment, while KindOf can still see the old kind.
    Log::Warn("Preferences: key \"", key, "\" holds ", KindOf(it->second), " where ", AKind<T>(),
              " is read; rewritten as that ", KindName<T>());
    it->second = *converted;
  } else {
    Log::Warn("Preferences: key \"", key, "\" holds ", KindOf(it->second), " that is no ", KindName<T>(),
              "; dropped, as if it were absent");
    values_.erase(it);
  }
  // Both outcomes must reach the store: Commit finds either the repaired value or no value, which
  // it passes on as a delete.
  MarkForRewrite(key);
  return converted;
}

std::optional<int> PrefStore::FindInt(std::string_view key) const { return Find<int>(key); }
std::optional<float> PrefStore::FindFloat(std::string_view key) const { return Find<float>(key); }
std::optional<std::string> PrefStore::FindString(std::string_view key) const { return Find<std::string>(key); }

// One search of each tree for a key (a fresh store writes every default): lower_bound, then insert
// at the hint.
void PrefStore::MarkForRewrite(std::string_view key) const {
  auto at = dirty_.lower_bound(key);
  if (at == dirty_.end() || *at != key) dirty_.emplace_hint(at, key);
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.lower_bound(key);
  if (it != values_.end() && it->first == key) {
    // An equal value leaves the key unmarked and costs no write; int 1 replaced by float 1.0
    // differs in kind and is written.
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    values_.emplace_hint(it, std::string(key), std::move(value));
  }
  MarkForRewrite(key);
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkForRewrite(key);
}

void PrefStore::DeleteAll() {
  values_.clear();
  // Single marks are moot once every key goes; a key set after this is marked anew and written
  // after the clear.
  dirty_.clear();
  cleared_ = true;
}

void PrefStore::Commit() {
  if (!HasPendingChanges()) {
    Idle();
    return;
  }
  changes_.clear();
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    // Each Change borrows its key from dirty_ and its value from values_, so it is good only
    // during the Persist call below.
    changes_.push_back({key, it == values_.end() ? nullptr : &it->second});
  }
  // After a failure the marks stay, and the next commit sends whatever values are current by then.
  if (!Persist(cleared_, changes_)) return;
  dirty_.clear();
  cleared_ = false;
  addedRuns_.clear();
  deletedRuns_.clear();
}

int64_t PrefStore::AddRun(RunRecord run) {
  run.id = nextRunId_++;
  const int64_t id = run.id;
  runs_.insert_or_assign(id, std::move(run));
  addedRuns_.insert(id);
  return id;
}

bool PrefStore::ReplaceRun(RunRecord run) {
  auto it = runs_.find(run.id);
  if (it == runs_.end()) return false;
  it->second = std::move(run);
  addedRuns_.insert(it->first);
  return true;
}

void PrefStore::DeleteRun(int64_t id) {
  if (runs_.erase(id) == 0) return;
  // One never written needs no delete.
  if (addedRuns_.erase(id) == 0) deletedRuns_.insert(id);
}

const RunRecord* PrefStore::FindRun(int64_t id) const {
  auto it = runs_.find(id);
  return it == runs_.end() ? nullptr : &it->second;
}

void PrefStore::ReplaceRuns(std::map<int64_t, RunRecord> runs) {
  runs_ = std::move(runs);
  addedRuns_.clear();
  deletedRuns_.clear();
  // Loaded ids 3 and 7 make the next one 8, so AddRun cannot overwrite a loaded run.
  nextRunId_ = runs_.empty() ? 1 : runs_.rbegin()->first + 1;
}

void PrefStore::Flush() {
  BeforeFlush();
  // A failed commit does not stop MakeDurable, which can still secure earlier commits.
  Commit();
  MakeDurable();
}

void PrefStore::ReplaceAll(std::map<std::string, PrefValue, std::less<>> values) {
  values_ = std::move(values);
  // Loaded values count as already stored, so a subclass must call MarkForRewrite after this, or
  // its marks are lost.
  dirty_.clear();
  cleared_ = false;
}

}  // namespace zr
