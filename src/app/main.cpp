// zarvek: parses the command line, opens the saved state, runs the frame loop.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line_race.h"
#include "app/game.h"
#include "app/options.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/sqlite_pref_store.h"
#include "scenes/game_content.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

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
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("zarvek %s\n", ZR_VERSION);
    return 0;
  }
  std::string error;
  if (!GameContent::Load(&error)) {
    std::fprintf(stderr, "zarvek: %s\n", error.c_str());
    return 1;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (o.now) WallClock::Shared().SetNow(*o.now);

  EngineOptions engineOptions;
  engineOptions.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::time(nullptr));
  engineOptions.prefs = std::make_unique<SqlitePrefStore>(o.prefsPath.value_or(SqlitePrefStore::DefaultPath()));
  Engine engine(std::move(engineOptions));
  RegisterGame(engine);
  if (!o.headless) Log::Warn("this build has no window yet; running headless");

  CommandLineRace race;
  if (o.race && !race.Prepare(engine, o, &error)) {
    std::fprintf(stderr, "zarvek: %s\n", error.c_str());
    return 3;
  }
  if (!engine.LoadSceneNow(StartSceneName())) return 1;

  // Without a limit the game runs until it quits, a command-line race ends, or it is told to stop.
  int64_t frames = 0;
  while (!engine.quitRequested() && !gStop && !race.done()) {
    if (o.frames && frames >= *o.frames) break;
    if (o.seconds && engine.time().unscaledTime + 1e-9 >= *o.seconds) break;
    engine.Step();
    ++frames;
  }
  if (o.report && race.driver()) std::printf("%s\n", race.driver()->report().ToJson().c_str());
  engine.Shutdown();
  return 0;
}
