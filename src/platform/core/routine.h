// Routines: C++20 coroutines owned by a component, resumed by the engine at frame boundaries.
//
//   Routine Countdown() { co_await WaitForSeconds(1); Tick(); }
//   StartRoutine(Countdown());
//
// A routine may also co_await another Routine, which then runs to its end first.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace zr {

class Engine;
class Component;
struct RoutineRecord;

class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }

  // Awaiting a routine runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, NextFixedStep };

// What a suspended routine waits for.
struct RoutineRecord {
  uint64_t id = 0;
  Component* owner = nullptr;
  Engine* engine = nullptr;
  Routine root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  int64_t sinceFrame = 0;
  bool finished = false;
  bool stopped = false;
  bool running = false;
};

struct WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Seconds of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds : WaitAwaiterBase {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  void await_suspend(Routine::Handle h) const noexcept;
};

// Seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime : WaitAwaiterBase {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  void await_suspend(Routine::Handle h) const noexcept;
};

// Resumes in the next frame, after Update.
struct NextFrame : WaitAwaiterBase {
  void await_suspend(Routine::Handle h) const noexcept;
};

// Resumes after the next fixed step.
struct NextFixedStep : WaitAwaiterBase {
  void await_suspend(Routine::Handle h) const noexcept;
};

}  // namespace zr
