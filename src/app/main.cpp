// zarvek: parses the command line, opens the saved state and the window, runs the frame loop.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line_race.h"
#include "app/game.h"
#include "app/options.h"
#include "app/state_report.h"
#include "app/tap_queue.h"
#include "app/timing_trace.h"
#include "assets/assets.h"
#include "assets/picture_cache.h"
#include "assets/sounds.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/device/device.h"
#include "platform/input/scripted_input.h"
#include "platform/device/window_device.h"
#include "platform/store/sqlite_pref_store.h"
#include "platform/device/device_requests.h"
#include "content/game_content.h"
#include "profile/mission_manager.h"
#include "race/analysis/run_export.h"
#include "race/analysis/run_log.h"
#include "app/saved_window.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

int main(int argc, char** argv) {
  using namespace zr;
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedOptions parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zarvek: %s\nTry 'zarvek --help'.\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = parsed.options;
  TimingTrace trace(o.timingTrace);
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("zarvek %s\n", ZR_VERSION);
    return 0;
  }
  std::string error;
  const GameContent* content = GameContent::Load(&error);
  if (!content) {
    std::fprintf(stderr, "zarvek: %s\n", error.c_str());
    return 1;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (o.now) WallClock::Shared().SetNow(*o.now);

  EngineOptions engineOptions;
  engineOptions.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::time(nullptr));
  auto prefs = std::make_unique<SqlitePrefStore>(o.prefsPath.value_or(SqlitePrefStore::DefaultPath()));
  // A tester who names a file means progress to go there; only the default may fall back to
  // memory (with a notice on screen).
  if (o.prefsPath && prefs->health() == SqlitePrefStore::Health::MemoryOnly) {
    std::fprintf(stderr, "zarvek: --prefs %s: cannot be opened for writing: %s\n", o.prefsPath->c_str(),
                 prefs->problem().c_str());
    return 2;
  }
  if (o.exportRun) {
    const RunRecord* run = prefs->FindRun(o.exportRun->id);
    if (!run) {
      std::fprintf(stderr, "zarvek: --export-run: no run %lld in %s\n", static_cast<long long>(o.exportRun->id),
                   prefs->path().c_str());
      return 2;
    }
    if (!analysis::ExportRunCsv(*run, o.exportRun->path, &error)) {
      std::fprintf(stderr, "zarvek: --export-run: %s\n", error.c_str());
      return 2;
    }
    return 0;
  }
  // Only a run something hears makes sounds: on workers while the window opens, through the cache.
  if (!o.headless || o.audioDump) sounds::PrepareInBackground(ClipCache::DefaultDirectory());
  // The window's pictures paint on worker threads while the store, the engine and the driver start.
  if (!o.headless) PrepareAssets(*content, PictureCache::DefaultDirectory());
  const SqlitePrefStore& store = *prefs;
  const uint64_t seed = engineOptions.seed;
  engineOptions.prefs = std::move(prefs);
  Engine engine(std::move(engineOptions));
  RegisterGame(engine);
  engine.persistentScene().Spawn("RunLog", [&](GameObject& g) { g.AddComponent<analysis::RunLog>().seed = seed; });

  trace.Mark("engine ready");
  std::unique_ptr<Device> device;
  if (o.headless) {
    device = CreateHeadlessDevice();
  } else {
    DeviceOptions d;
    d.width = o.windowWidth;
    d.height = o.windowHeight;
    ApplySavedWindow(engine.prefs(), o, d);
    device = OpenWindowDevice(d, &error);
    if (!device) {
      std::fprintf(stderr, "zarvek: %s\n", error.c_str());
      return 1;
    }
    trace.Mark("window and renderer ready");
    RegisterAssets(engine, *content);
    trace.Mark("assets registered");
  }
  if (o.audioDump) engine.Get<AudioSystem>().EnableCapture(44100);
  if (o.frameStats) device->KeepFrameStats();

  CommandLineRace race;
  if (o.race && !race.Prepare(engine, o, &error)) {
    std::fprintf(stderr, "zarvek: %s\n", error.c_str());
    return 3;
  }
  if (o.replay && !race.PrepareReplay(engine, o, &error)) {
    std::fprintf(stderr, "zarvek: %s\n", error.c_str());
    return 2;
  }
  if (!engine.LoadSceneNow(StartSceneName())) return 1;
  trace.Mark("first scene built");
  for (const Options::Tap& tap : o.taps) engine.Get<ScriptedInput>().TapObject(tap.object, tap.at);
  TapQueue queued(o.queuedTaps);
  queued.Attach(engine);

  // Screenshots are taken at game times, so those runs keep the fixed headless step and show the
  // same frames on every machine however slow its renderer.
  std::vector<Options::Shot> shots = o.screenshots;
  std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  const bool fixedStep = o.headless || !shots.empty();
  size_t nextShot = 0;
  int exitCode = 0;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int64_t frames = 0;
  // Game time of the last queued tap taken: an untimed run of taps ends on its own, so one whose
  // race never ends is stuck.
  const std::string* lastUntaken = queued.untaken();
  double lastTapAt = 0.0;
  while (!engine.quitRequested() && !gStop) {
    const bool shotsDone = nextShot == shots.size();
    if (queued.failed()) {
      std::fprintf(stderr, "zarvek: %s\n", queued.failure().c_str());
      exitCode = 4;
      break;
    }
    const bool untimed = !o.frames && !o.seconds;
    const bool tapsSettled = queued.Settled(engine);
    if (shotsDone && race.done() && tapsSettled) break;
    if (shotsDone && !shots.empty() && !o.race && !o.replay && untimed && tapsSettled) break;
    // With the autoplay driver, its own end is the one to wait for (it also needs the menus back).
    if (shotsDone && !queued.empty() && !race.driver() && untimed && tapsSettled) break;
    if (o.frames && frames >= *o.frames && shotsDone) break;
    if (o.seconds && engine.time().unscaledTime + 1e-9 >= *o.seconds && shotsDone) break;
    const double gameNow = engine.time().unscaledTime;
    if (queued.untaken() != lastUntaken) {
      lastUntaken = queued.untaken();
      lastTapAt = gameNow;
    }
    std::optional<std::string> stuck = race.Stuck(engine, o.headless);
    if (!stuck && (!o.race || race.done()) && untimed && !queued.empty() && !lastUntaken &&
        gameNow - lastTapAt >= kStuckSeconds)
      stuck = "--tap " + o.queuedTaps.back() + ": the race it led to has not ended " +
              std::to_string(static_cast<int>(kStuckSeconds)) + " s of game time later: " +
              WhereWaiting(engine, nullptr);
    if (stuck) {
      std::fprintf(stderr, "zarvek: %s\n", stuck->c_str());
      exitCode = kStuckExitCode;
      break;
    }
    const auto frameStart = Clock::now();
    if (!device->BeginFrame(engine)) break;
    double dt = engine.frameSeconds();
    auto now = Clock::now();
    // A replay in the window steps as its race was recorded, frame for frame.
    if (!fixedStep && MissionManager::ReplayRunId == 0)
      dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
    last = now;
    queued.Hold(race.driver() && !race.done());
    engine.Step(dt);
    while (nextShot < shots.size() && engine.time().time + 1e-9 >= shots[nextShot].at) {
      if (!device->SaveScreenshot(shots[nextShot].path)) exitCode = 1;
      ++nextShot;
    }
    DeviceRequests& requests = engine.Get<DeviceRequests>();
    for (const std::string& url : requests.TakeUrls()) device->OpenUrl(url);
    device->KeepScreenOn(requests.sleepTimeout == SleepTimeout::NeverSleep);
    device->EndFrame(engine);
    ++frames;
    trace.FrameDone(engine, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
  }
  trace.Finish();
  if (const std::string* left = queued.untaken(); left && !queued.failed())
    Log::Warn("--tap ", *left, ": the run ended before its button was tapped");
  if (o.state) std::printf("%s\n", StateJson(engine).c_str());
  if (o.race || o.replay) exitCode = race.Finish(o.report, exitCode);
  if (o.frameStats) {
    FrameStats s = device->frameStats();
    std::printf("frame-stats: frames %lld, median %.2f ms, p99 %.2f ms\n", static_cast<long long>(s.frames), s.medianMs,
                s.p99Ms);
  }
  device->Shutdown();
  if (o.audioDump) {
    AudioSystem& audio = engine.Get<AudioSystem>();
    if (!WriteWav(*o.audioDump, audio.capture(), audio.captureRate(), 2)) {
      std::fprintf(stderr, "zarvek: could not write %s\n", o.audioDump->c_str());
      exitCode = 1;
    }
  }
  engine.Shutdown();
  // The last commit is the one that counts: what it could not write is lost.
  if (engine.prefs().HasPendingChanges()) {
    std::fprintf(stderr, "zarvek: progress could not be saved to %s: %s\n", store.path().c_str(),
                 store.problem().c_str());
    if (exitCode == 0) exitCode = 6;
  }
  return exitCode;
}
