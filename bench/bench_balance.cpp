// Balance: win rates and race times of the autoplay driver's styles against opponents set up to
// lose (isWin yes) or to win (isWin no), over many seeds. Prints a table; not a timing benchmark.
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "race/finish/race_timer.h"
#include "content/game_content.h"

namespace {

// One row of the table. The fields are filled by position in main, so a reordering here has to be
// repeated there.
struct Scenario {
  const char* name;
  int car;   // the player's car; its level picks the opponent band
  bool win;  // isWin
  zr::DriveStyle style;
  bool nitrous;      // the driver fires it (the car has nitrous stage 2)
};

struct Outcome {
  bool won;
  double seconds;
};

// Plays one race in an engine of its own, so stored values and scene objects don't pass from one
// race to the next.
Outcome RunRace(const Scenario& sc, uint64_t seed) {
  // The result read at the end is static, outside the engine, so the previous race's would still
  // be there without this.
  zr::MissionManager::Reset();
  zr::EngineOptions options;
  options.seed = seed;
  zr::Engine engine(std::move(options));
  zr::RegisterGame(engine);
  zr::PrefStore& prefs = engine.prefs();
  prefs.SetInt("isTutorial", 1);
  prefs.SetInt("Player_C_CarID", sc.car);
  const zr::CarData& car = zr::GameContent::Shared().catalog.cars[static_cast<size_t>(sc.car)];
  // Stored in every scenario, so the rows without nitrous differ only in the driver not firing it.
  prefs.SetInt("Car_" + car.CarName + "_Nitrous_StageLevel", 2);
  // The level follows the chosen car and, like the other keys, is stored before LaunchRace gets
  // the engine.
  prefs.SetInt("CurrentLevel", zr::GameContent::Shared().catalog.cars[static_cast<size_t>(sc.car)].CarLevel);
  zr::RaceLaunch launch = zr::LaunchRace(engine, zr::GameContent::Shared(), "street", sc.win);
  // Spawned in the persistent scene because LoadSceneNow comes afterwards, and the driver pointer
  // is still needed once the race scene has replaced the old one.
  zr::GameObject& o = engine.persistentScene().Spawn("Autoplay", [&](zr::GameObject& g) {
    auto& a = g.AddComponent<zr::Autoplay>();
    a.style = sc.style;
    a.useNitrous = sc.nitrous;
    // The driver's seed is derived from the race's, so a run can be repeated exactly: race seed 3
    // gives 23757.
    a.seed = seed * 7919;
  });
  auto* driver = o.GetComponent<zr::Autoplay>();
  engine.LoadSceneNow(launch.scene);
  engine.RunUntil([&] { return driver->finished(); }, 200.0);
  Outcome out{zr::MissionManager::isRaceWon, 0.0};
  if (zr::MissionManager::RaceTime) {
    // Minutes, seconds and tenths: "1:05:3" gives 60 + 5 + 0.3 = 65.3. A race without a RaceTime
    // keeps 0.0 seconds.
    int m = 0, s = 0, t = 0;
    std::sscanf(zr::MissionManager::RaceTime->c_str(), "%d:%d:%d", &m, &s, &t);
    out.seconds = m * 60 + s + t / 10.0;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // Seeds per scenario: the default of 40 over the twelve rows makes 480 races.
  int seeds = argc > 1 ? std::atoi(argv[1]) : 40;
  zr::Log::SetMinimumLevel(zr::LogLevel::Error);
  zr::GameContent::Shared();
  using zr::DriveStyle;
  const Scenario scenarios[] = {
      {"perfect vs isWin yes (car 0, easy band)", 0, true, DriveStyle::Perfect, true},
      {"perfect vs isWin yes (car 12, level 3)", 12, true, DriveStyle::Perfect, true},
      {"perfect vs isWin yes (car 22, level 5)", 22, true, DriveStyle::Perfect, true},
      {"late vs isWin yes (car 0, easy band)", 0, true, DriveStyle::Late, false},
      {"perfect vs isWin no (car 0)", 0, false, DriveStyle::Perfect, true},
      {"perfect vs isWin no (car 12)", 12, false, DriveStyle::Perfect, true},
      {"perfect, no nitrous, vs isWin no (car 0)", 0, false, DriveStyle::Perfect, false},
      {"perfect, no nitrous, vs isWin yes (car 0)", 0, true, DriveStyle::Perfect, false},
      {"good vs isWin yes (car 0)", 0, true, DriveStyle::Good, true},
      {"good vs isWin no (car 12)", 12, false, DriveStyle::Good, true},
      {"good, no nitrous, vs isWin no (car 12)", 12, false, DriveStyle::Good, false},
      {"late vs isWin yes (car 12)", 12, true, DriveStyle::Late, false},
  };
  std::printf("%-44s %8s %10s %10s\n", "scenario", "won", "mean time", "range");
  for (const Scenario& sc : scenarios) {
    int won = 0;
    // The low end starts far above a race time, so the first race replaces it. A race without a
    // time counts as 0.0, which shows up as a range starting at 0.0.
    double sum = 0, lo = 1e9, hi = 0;
    // Every scenario runs the same seeds from 1 up, so the rows are compared over the same set.
    for (int s = 1; s <= seeds; ++s) {
      Outcome o = RunRace(sc, static_cast<uint64_t>(s));
      won += o.won;
      sum += o.seconds;
      lo = std::min(lo, o.seconds);
      hi = std::max(hi, o.seconds);
    }
    std::printf("%-44s %3d/%-4d %9.2fs %5.1f-%.1fs\n", sc.name, won, seeds, sum / seeds, lo, hi);
  }
  return 0;
}
