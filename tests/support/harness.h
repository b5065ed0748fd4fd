// The test harness: a headless engine on an in-memory store, a seeded random generator, a set
// wall clock, the game's real scene builders, and helpers to run frames and read the results.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace zr::test {

class Harness {
 public:
  // `prefs`: the store to run on; in memory when null.
  explicit Harness(uint64_t seed = 1, bool registerGame = true, std::unique_ptr<PrefStore> prefs = nullptr);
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

  // The object of that name, or the one at a path below it ("PauseMenu/Card/Resume"); null
  // when there is none.
  GameObject* FindNamed(std::string_view name) const;
  // The same, failing the test when there is none.
  GameObject& Object(std::string_view name);
  template <class T> T& Get(std::string_view objectName);

  // --- a player's finger on a named control (FindNamed's names). It lands on the middle of the
  // control's touch area and goes through the real input and pointer routing, so whatever is on
  // top there takes it, as it would under a real finger: a control that is hidden, switched
  // off or covered does not, and the failure says why. Nothing is touched when the control has
  // no touch area on the screen.
  [[nodiscard]] ::testing::AssertionResult Press(std::string_view name);
  // Lifts the finger Press put on `name` where it went down: a click when the button is still
  // there under it.
  [[nodiscard]] ::testing::AssertionResult Release(std::string_view name);
  // Down and up at once; succeeds only when the control's click fired.
  [[nodiscard]] ::testing::AssertionResult Click(std::string_view name);
  // Press, RunFor(seconds), Release.
  [[nodiscard]] ::testing::AssertionResult Hold(std::string_view name, double seconds);

  // The text of the object's label, or of the one label below it (shown or not); "" and a test
  // failure when there is no such label.
  std::string Text(std::string_view name);

  // Warning and error lines logged since the harness started.
  const std::vector<std::string>& problems() const { return problems_; }
  bool Logged(std::string_view fragment) const;

  static void ResetProcessState();

 private:
  struct Finger {
    std::string name;
    int pointer = 0;
    glm::vec2 at{0.0f};
    Handle<UIButton> pressed;  // the named control, when the press reached it
    bool tookPress = false;
  };
  // Puts a finger down on the named control; false when it has nowhere to land. `why` says
  // what kept the press from the control.
  bool PutFinger(std::string_view name, Finger& finger, std::string& why);

  static constexpr int kFirstPointer = 1 << 20;  // clear of the scripted input's pointer ids

  std::unique_ptr<Engine> engine_;
  std::vector<std::string> problems_;
  std::vector<std::string> lines_;
  std::vector<Finger> fingers_;
  int nextPointer_ = kFirstPointer;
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
