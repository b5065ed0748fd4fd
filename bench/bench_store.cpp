// A frame's 1,000 new keys committed once, against the same keys committed one by one: why the
// store gathers a whole frame into one transaction. Prints the ratio at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_pref_store.h"

namespace {

constexpr int kKeys = 1000;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zr_bench_store_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("career.race" + std::to_string(i) + ".best_time");
  return keys;
}

void WriteFrames(benchmark::State& state, bool commitEachKey) {
  TempDir dir;
  zr::SqlitePrefStore store(dir.File("prefs.sqlite"));
  if (!store.persistent()) {
    state.SkipWithError("cannot create the store file");
    return;
  }
  const std::vector<std::string> keys = Keys();
  for (auto _ : state) {
    for (int i = 0; i < kKeys; ++i) {
      store.SetInt(keys[static_cast<size_t>(i)], i);
      if (commitEachKey) store.Commit();
    }
    store.Commit();
    // Back to an empty file, so the next round writes new keys again.
    state.PauseTiming();
    store.DeleteAll();
    store.Commit();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_StoreOneCommitPerFrame(benchmark::State& state) { WriteFrames(state, false); }
void BM_StoreCommitPerKey(benchmark::State& state) { WriteFrames(state, true); }

BENCHMARK(BM_StoreOneCommitPerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreCommitPerKey)->Unit(benchmark::kMillisecond);

// Remembers each benchmark's fastest time (the least disturbed by the rest of the machine) so
// the two can be compared once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Single runs, or the medians when only aggregates are reported.
      bool wanted = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
      if (!wanted || run.error_occurred) continue;
      auto [it, added] = fastest_.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
      if (!added && run.GetAdjustedRealTime() < it->second) it->second = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double Fastest(const std::string& name) const {
    auto it = fastest_.find(name);
    return it == fastest_.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zr::Log::SetMinimumLevel(zr::LogLevel::Warning);  // keep the table readable
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double batched = reporter.Fastest("BM_StoreOneCommitPerFrame");
  double perKey = reporter.Fastest("BM_StoreCommitPerKey");
  if (batched > 0 && perKey > 0) {
    std::printf(
        "store: %d keys committed one by one take %.1fx as long as in one frame commit (%.3f ms vs %.3f "
        "ms)\n",
        kKeys, perKey / batched, perKey, batched);
  }
  benchmark::Shutdown();
  return 0;
}
