// Cost of one headless frame with 2,000 active components and 500 running routines.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// Does next to no work in each update, so the measured time is mostly the engine's own cost of
// calling it.
class Busy : public zr::Component {
 public:
  float x = 0;

 protected:
  void Update() override { x += time().deltaTime; }
  void FixedUpdate() override { x *= 0.999f; }
};

class Ticker : public zr::Component {
 public:
  int ticks = 0;
  // Loops without end, so the number of running routines stays level during the measurement.
  zr::Routine Loop(double wait) {
    for (;;) {
      co_await zr::WaitForSeconds(wait);
      ++ticks;
    }
  }

 protected:
  // Waits differ by serial, from 0.050 s (remainder 0) to 0.099 s (remainder 49), so the routines
  // don't all wake in the same frame.
  void Start() override { StartRoutine(Loop(0.05 + 0.001 * (gameObject().serial() % 50))); }
};

void BM_Frame(benchmark::State& state) {
  zr::Log::SetMinimumLevel(zr::LogLevel::Warning);
  zr::Engine engine;
  engine.RegisterScene("Bench", [](zr::Scene& s) {
    for (int i = 0; i < 2000; ++i) s.CreateObject("busy").AddComponent<Busy>();
    for (int i = 0; i < 500; ++i) s.CreateObject("ticker").AddComponent<Ticker>();
  });
  engine.LoadSceneNow("Bench");
  // Gets one-time start-up work out of the way before timing begins.
  engine.RunFrames(10);
  for (auto _ : state) engine.Step();
  state.counters["routines"] = static_cast<double>(engine.runningRoutines());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
