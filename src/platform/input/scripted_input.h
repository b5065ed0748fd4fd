// Input from a script, for tests and the autoplay driver: presses, releases, clicks, holds and
// taps at game times (scaled time().time), run in FramePhase::Input like device events, in time
// order (actions due at the same time in the order given); and immediate helpers for tests.
//
// A timed action runs in the first frame whose game time has reached its time; kNow runs in the
// next frame. Clicks and taps let go one frame after they press; a hold lets go once its seconds
// of game time have passed since the press. Control actions act as one more key of the control;
// taps go through pointer routing like a finger, with pointer ids from kFirstPointer up.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"

namespace zr {

class GameObject;
class Input;

class ScriptedInput : public EngineService {
 public:
  static constexpr double kNow = -std::numeric_limits<double>::infinity();
  static constexpr int kFirstPointer = 1000;

  explicit ScriptedInput(Engine& engine);

  // --- timed
  ScriptedInput& Press(std::string_view control, double at = kNow);
  ScriptedInput& Release(std::string_view control, double at = kNow);
  ScriptedInput& Click(std::string_view control, double at = kNow);
  ScriptedInput& Hold(std::string_view control, double seconds, double at = kNow);
  ScriptedInput& Tap(glm::vec2 position, double at = kNow);
  // At the centre of the touch area of the named object's button (found when the tap is due).
  ScriptedInput& TapObject(std::string_view objectName, double at = kNow);

  // --- immediate: handlers run before these return
  void PressNow(std::string_view control);
  void ReleaseNow(std::string_view control);
  void ClickNow(std::string_view control);
  // A tap at the centre of the object's button; true if that button was the one pressed (false,
  // with a warning, when it has none or something else is on top there).
  bool ClickObject(GameObject& object);

  // Timed actions not yet run, including pending let-gos.
  size_t pending() const { return actions_.size() + nextFrame_.size(); }
  void Clear();

 private:
  enum class Kind { Press, Release, Click, Hold, Tap, TapObject, PointerUp };
  struct Action {
    double at = kNow;
    uint64_t order = 0;
    Kind kind = Kind::Press;
    std::string name{};
    glm::vec2 position{0.0f};
    double seconds = 0.0;
    int pointer = 0;
    int64_t frame = 0;  // for let-gos due the frame after this one
  };

  ScriptedInput& Add(Action action);
  void Run();
  void Execute(const Action& a);
  void LetGoNextFrame(Action a);

  Engine& engine_;
  Input& input_;
  std::vector<Action> actions_;    // by time, then order
  std::vector<Action> nextFrame_;  // let-gos of clicks and taps
  uint64_t nextOrder_ = 0;
  int nextPointer_ = kFirstPointer;
};

}  // namespace zr
