// The "why" of one race: every counterfactual re-run for a race driven with a mix of
// judgements and nitrous (launch, four shifts and the nitrous, each made perfectly), plus the slip.
// Reports milliseconds per race; a summary frame is 16 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/autoplay.h"
#include "app/game.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "profile/mission_manager.h"
#include "race/analysis/race_recorder.h"
#include "race/analysis/race_simulator.h"
#include "race/analysis/time_slip.h"
#include "race/analysis/why.h"
#include "scenes/race/slip_texts.h"

namespace {

// What remains of a race once its engine is gone: setup and script are enough to run it again,
// while the trace is needed only to measure the slip.
struct Recorded {
  zr::analysis::RaceSetup setup;
  zr::analysis::DecisionScript script;
  zr::analysis::RunTrace trace;
};

// Drives one race and returns the recording by value, since the recorder belongs to a scene of the
// local engine and goes away with it.
Recorded RecordRace(uint64_t seed) {
  zr::MissionManager::Reset();
  zr::EngineOptions options;
  options.seed = seed;
  zr::Engine engine(std::move(options));
  zr::RegisterGame(engine);
  engine.prefs().SetInt("isTutorial", 1);
  zr::RaceLaunch launch = zr::LaunchRace(engine, zr::GameContent::Shared(), "street", true);
  // A static value, set after Reset and LaunchRace so that neither can overwrite it.
  zr::MissionManager::NitroStage = 2;
  engine.persistentScene().Spawn("Autoplay", [](zr::GameObject& g) {
    g.AddComponent<zr::Autoplay>().style = zr::DriveStyle::Good;
  });
  engine.LoadSceneNow(launch.scene);
  zr::analysis::RaceRecorder* rec = nullptr;
  // Goes into the race scene itself, so it can only be spawned after LoadSceneNow has made that
  // scene active.
  engine.activeScene()->Spawn("RaceRecorder", [&](zr::GameObject& g) { rec = &g.AddComponent<zr::analysis::RaceRecorder>(); });
  engine.RunUntil(
      [&] {
        const auto& t = rec->trace();
        // Waits for both cars: if one is braking already, recording goes on until the other's
        // newest sample brakes too.
        return !t.player.empty() && t.player.back().braking && t.rival.back().braking;
      },
      120.0);
  return {rec->setup(), rec->script(), rec->trace()};
}

void BM_WhyOneRace(benchmark::State& state) {
  zr::Log::SetMinimumLevel(zr::LogLevel::Error);
  // Recorded once, outside the timed loop, with a fixed seed so that every call explains the same
  // race.
  const Recorded race = RecordRace(7);
  zr::analysis::RaceSimulator sim;
  size_t reruns = 0;
  for (auto _ : state) {
    const zr::analysis::WhyReport why = zr::analysis::ExplainRace(sim, race.setup, race.script);
    benchmark::DoNotOptimize(zr::analysis::MeasureSlip(race.setup, race.script, race.trace));
    // Set anew each round, so the counter is per race and not a sum. It is one plus the lines not
    // judged Perfect: six lines with two Perfect give 1 + 4 = 5.
    reruns = 1;
    for (const auto& line : why.lines) reruns += line.judgement != zr::analysis::Judgement::Perfect;
  }
  state.counters["reruns"] = static_cast<double>(reruns);
  // The benchmark library may call this function several times while it settles the number of
  // iterations; the static flag prints the sentences only once.
  static bool shown = false;
  if (shown) return;
  shown = true;
  // Computed again because the loop's report is local to each round. The text goes to stderr,
  // apart from the results table on stdout.
  const zr::analysis::WhyReport why = zr::analysis::ExplainRace(sim, race.setup, race.script);
  const zr::analysis::WhyTexts words = zr::racescene::WhyTextsOf(zr::GameContent::Shared().texts);
  for (const auto& line : why.lines) std::fprintf(stderr, "  %s\n", zr::analysis::Sentence(line, words).c_str());
  std::fprintf(stderr, "  %s\n", zr::analysis::Headline(why, words).c_str());
}
BENCHMARK(BM_WhyOneRace)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One re-run alone: what spreading the counterfactuals over frames would cost each frame.
void BM_OneReRun(benchmark::State& state) {
  zr::Log::SetMinimumLevel(zr::LogLevel::Error);
  // The same seed as in BM_WhyOneRace, so the two times can be set against each other.
  const Recorded race = RecordRace(7);
  zr::analysis::RaceSimulator sim;
  // Using the size of the player's trace keeps the run from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(sim.Run(race.setup, race.script).player.size());
}
BENCHMARK(BM_OneReRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
