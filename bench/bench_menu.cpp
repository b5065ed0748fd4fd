// Building the menu scene "Garage", which is rebuilt after every race, and one headless frame of
// it, on a returning player's store (every record's keys already written).
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"

namespace {

void BM_BuildMenuScene(benchmark::State& state) {
  zr::Log::SetMinimumLevel(zr::LogLevel::Error);
  zr::GameContent::Shared();
  zr::MissionManager::Reset();
  zr::Engine engine;
  zr::RegisterGame(engine);
  engine.LoadSceneNow(zr::SceneNames::Garage);  // a first start writes the defaults once
  engine.RunFrames(2);
  for (auto _ : state) {
    engine.LoadSceneNow(zr::SceneNames::Garage);
    engine.Step();
  }
  state.counters["objects"] = static_cast<double>(engine.activeScene()->objects().size());
}
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
  zr::Log::SetMinimumLevel(zr::LogLevel::Error);
  zr::GameContent::Shared();
  zr::MissionManager::Reset();
  zr::Engine engine;
  zr::RegisterGame(engine);
  engine.LoadSceneNow(zr::SceneNames::Garage);
  engine.RunFrames(60);
  for (auto _ : state) engine.Step();
  state.counters["objects"] = static_cast<double>(engine.activeScene()->objects().size());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
