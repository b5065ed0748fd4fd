// Taps queued by name (`--tap NAME` without a time): each waits until its button shows, on top and
// ready for a finger, then lands on it through the real pointer routing, one after another.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

class Engine;
class UIButton;

// The buttons a finger could press now: shown, interactable, touchable, their centre on the
// screen and no other widget over it. In the order the scene holds them.
void TappableButtons(Engine& engine, std::vector<UIButton*>& out);

// The tappable button of the object named `name`; else the one whose name starts with "name."
// when exactly one such is tappable; else null. `shown` is TappableButtons' list.
UIButton* TapTarget(const std::vector<UIButton*>& shown, std::string_view name);

class TapQueue {
 public:
  static constexpr double kPatienceSeconds = 30.0;  // how long one tap waits for its button
  static constexpr double kSettleSeconds = 3.0;     // the run goes on this long after the last tap

  explicit TapQueue(std::vector<std::string> names);
  TapQueue(const TapQueue&) = delete;
  TapQueue& operator=(const TapQueue&) = delete;

  // Starts watching; runs in the Input phase of every frame from then on, like a device's events.
  // The queue must outlive the engine's frames.
  void Attach(Engine& engine);

  // While held, a waiting tap's 30 s do not run (a race the autoplay driver is still driving);
  // its button is still tapped if it shows.
  void Hold(bool held) { held_ = held; }

  bool empty() const { return names_.empty(); }
  // The next tap still waiting, or null when all were taken.
  const std::string* untaken() const { return next_ < names_.size() ? &names_[next_] : nullptr; }
  // Every tap taken, kSettleSeconds since the last one, and no race running or loading.
  bool Settled(Engine& engine) const;
  // A tap whose button did not show in time; failure() names it and the buttons shown.
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  void Run(Engine& engine);

  std::vector<std::string> names_;
  size_t next_ = 0;
  double waited_ = 0.0;         // unscaled seconds the next tap has waited, not counting holds
  double lastRun_ = -1.0;
  bool held_ = false;
  double lastTapAt_ = -1.0;
  int pointer_ = 1 << 24;       // clear of the scripted input's and the test harness's ids
  int pendingUp_ = -1;          // the pointer to lift this frame, if any
  float upX_ = 0.0f, upY_ = 0.0f;
  std::vector<UIButton*> shown_;
  std::string failure_;
};

}  // namespace zr
