#include "app/command_line_race.h"

#include <cstdio>

#include "app/options.h"
#include "career/my_boss_specifications.h"
#include "content/game_content.h"
#include "menus/loading.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "profile/scene_flow.h"

namespace zr {

bool CommandLineRace::PrepareDirect(Engine& engine, const Options& options, std::string* error) {
  RaceLaunch launch = LaunchRace(engine, GameContent::Shared(), *options.race, options.win);
  if (!launch.ok) {
    *error = launch.error;
    return false;
  }
  scene_ = launch.scene;
  // The splash sends the loader to the menu scene; the first time the loader opens, send it to
  // the race instead.
  engine.AddHook(FramePhase::EndFrame, [this, &engine] {
    Scene* s = engine.activeScene();
    if (redirected_ || !s || s->name() != SceneNames::Loader) return;
    Loading::Level = scene_;
    redirected_ = true;
  });
  return true;
}

bool CommandLineRace::Prepare(Engine& engine, const Options& options, std::string* error) {
  const std::string& race = *options.race;
  if (race != "street" && race != "ranking" && race != "boss" && race != "mostwanted" && race != "firstrun") {
    *error = "unknown race '" + race + "'";
    return false;
  }
  PrefStore& prefs = engine.prefs();
  // Only a fresh profile's menus offer the tutorial.
  const bool direct = !options.autoplay || (race == "firstrun" && saved::ReadInt(prefs, keys::isFirstRun, 1) != 1);
  if (direct && !PrepareDirect(engine, options, error)) return false;
  if (!direct && race == "boss") {
    const int index = CareerLevelIndex(saved::ReadInt(prefs, keys::CurrentLevel, 1));
    if (saved::ReadInt(prefs, keys::LevelFinished(index + 1), 0) == 1) {
      *error = "career level " + std::to_string(index + 1) + " is finished: its bosses are all beaten";
      return false;
    }
  }
  if (options.autoplay) {
    DriveStyle style = *options.autoplay == "perfect" ? DriveStyle::Perfect
                       : *options.autoplay == "good"  ? DriveStyle::Good
                       : *options.autoplay == "late"  ? DriveStyle::Late
                                                      : DriveStyle::Idle;
    GameObject& o = engine.persistentScene().Spawn("Autoplay", [&](GameObject& g) {
      auto& a = g.AddComponent<Autoplay>();
      a.style = style;
      a.retryOnce = options.retry;
      a.seed = options.seed ^ 0x5EEDull;
      if (!direct) {
        a.menuRace = race;
        a.win = options.win;
      }
    });
    driver_ = o.GetComponent<Autoplay>();
  }
  return true;
}

int CommandLineRace::Finish(bool report, int exitCode) const {
  if (!driver_) return exitCode;
  if (report)
    for (const RaceReport& r : driver_->reports()) std::printf("%s\n", r.ToJson().c_str());
  if (!driver_->failed()) return exitCode;
  std::fprintf(stderr, "zarvek: %s\n", driver_->failure().c_str());
  return driver_->exitCode();
}

}  // namespace zr
