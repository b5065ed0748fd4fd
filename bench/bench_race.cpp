// Whole races simulated headless: intro, countdown, race, finish, summary, back to the menu.
// Reports races per second of machine time and how much faster than real time that is.
#include <benchmark/benchmark.h>

#include "app/autoplay.h"
#include "app/game.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "content/game_content.h"

namespace {

// One race from the launch to the menu scene; the game seconds it took.
double RunRace(uint64_t seed, zr::DriveStyle style) {
  zr::MissionManager::Reset();
  zr::EngineOptions options;
  options.seed = seed;
  zr::Engine engine(std::move(options));
  zr::RegisterGame(engine);
  engine.prefs().SetInt("isTutorial", 1);  // a returning player: no tutorial pauses
  zr::RaceLaunch launch = zr::LaunchRace(engine, zr::GameContent::Shared(), "street", true);
  zr::GameObject& o = engine.persistentScene().Spawn("Autoplay", [&](zr::GameObject& g) {
    g.AddComponent<zr::Autoplay>().style = style;
  });
  auto* driver = o.GetComponent<zr::Autoplay>();
  engine.LoadSceneNow(launch.scene);
  engine.RunUntil([&] { return driver->finished(); }, 120.0);
  return engine.time().unscaledTime;
}

void BM_WholeRace(benchmark::State& state) {
  zr::Log::SetMinimumLevel(zr::LogLevel::Error);
  zr::GameContent::Shared();
  uint64_t seed = 1;
  double gameSeconds = 0;
  for (auto _ : state) gameSeconds += RunRace(seed++, zr::DriveStyle::Perfect);
  state.counters["races_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
