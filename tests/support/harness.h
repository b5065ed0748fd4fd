// The test harness: a headless engine on an in-memory store, a seeded random generator, a set
// wall clock, the game's real scene builders, and helpers to run frames and read the results.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace zr::test {

class Harness {
 public:
  explicit Harness(uint64_t seed = 1, bool registerGame = true);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Engine& engine() { return *engine_; }
  PrefStore& prefs() { return engine_->prefs(); }
  Time& time() { return engine_->time(); }

  // Local wall-clock time; the clock then moves with frames.
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

  void Load(std::string_view scene);
  void RunFor(double seconds) { engine_->RunFor(seconds); }
  void RunFrames(int frames) { engine_->RunFrames(frames); }
  // Fails the current test when `done` does not hold within `maxSeconds`.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds, std::string_view what = "condition");

  // The object of that name, failing the test when there is none.
  GameObject& Object(std::string_view name);
  template <class T> T& Get(std::string_view objectName);

  // Warning and error lines logged since the harness started.
  const std::vector<std::string>& problems() const { return problems_; }
  bool Logged(std::string_view fragment) const;

  static void ResetProcessState();

 private:
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> problems_;
  std::vector<std::string> lines_;
};

template <class T> T& Harness::Get(std::string_view objectName) {
  T* c = Object(objectName).GetComponent<T>();
  if (!c) {
    ADD_FAILURE_AT(__FILE__, __LINE__) << "'" << objectName << "' has no such component";
    std::abort();
  }
  return *c;
}

}  // namespace zr::test
