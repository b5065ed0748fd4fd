// Making every game sound: synthesis on one thread, each sound alone, and the second start that
// reads them all back from the disk cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/sounds.h"

namespace {

// Reads each clip's data and keeps the compiler from dropping the read as unused.
void MakeEvery(const std::vector<zr::AudioClipPtr>& clips) {
  for (const zr::AudioClipPtr& c : clips) benchmark::DoNotOptimize(c->data().data());
}

void BM_SynthesiseAll(benchmark::State& state) {
  for (auto _ : state) MakeEvery(zr::sounds::MakeAll(""));
}
BENCHMARK(BM_SynthesiseAll)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOne(benchmark::State& state) {
  const auto index = static_cast<size_t>(state.range(0));
  state.SetLabel(zr::sounds::MakeAll("")[index]->name());
  // The whole list is made each round, but only the clip at this index is asked for its data.
  for (auto _ : state) benchmark::DoNotOptimize(zr::sounds::MakeAll("")[index]->data().data());
}
BENCHMARK(BM_SynthesiseOne)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

void BM_LoadAllFromCache(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "zr_bench_sound_XXXXXX").string();
  // mkdtemp replaces the X's inside the string's own buffer, so dir holds the real path
  // afterwards.
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  // Fills the cache before timing starts.
  MakeEvery(zr::sounds::MakeAll(dir));
  // Counted after the fill, so a single synthesis during the timed rounds turns the result into an
  // error instead of a misleading time.
  const int before = zr::sounds::SynthesisCount();
  for (auto _ : state) MakeEvery(zr::sounds::MakeAll(dir));
  if (zr::sounds::SynthesisCount() != before) state.SkipWithError("the cache was missed");
  std::error_code ec;
  // The error_code form reports a failed removal without throwing.
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LoadAllFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
