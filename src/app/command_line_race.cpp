/*
 * Turns a race or replay request into a run by one of two roads. The direct road fills the mission
 * record at once and swaps the loader's target from an end-of-frame hook; the menu road leaves the
 * scenes alone and gives the race to an Autoplay component to reach by tapping. Prepare or
 * PrepareReplay must succeed before the first scene loads, and the object must stay in place while
 * frames run, since the hook keeps its address. The main loop then polls done() and Stuck(), and
 * Finish() turns the driver's outcome into output and an exit code.
 */
#include "app/command_line_race.h"

#include <cstdio>
#include <vector>

#include "ads/house_ads.h"
#include "app/options.h"
#include "app/tap_queue.h"
#include "career/my_boss_specifications.h"
#include "content/game_content.h"
#include "menus/loading.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "profile/scene_flow.h"
#include "race/analysis/replay.h"

namespace zr {

bool CommandLineRace::PrepareDirect(Engine& engine, const Options& options, std::string* error) {
  RaceLaunch launch = LaunchRace(engine, GameContent::Shared(), *options.race, options.win);
  if (!launch.ok) {
    *error = launch.error;
    return false;
  }
  // The hook reads scene_ when the loader opens, so it has to be set before any frame runs.
  scene_ = launch.scene;
  RedirectLoader(engine);
  return true;
}

void CommandLineRace::RedirectLoader(Engine& engine) {
  // The splash sends the loader to the menu scene; the first time the loader opens, send it to
  // the race instead.
  engine.AddHook(FramePhase::EndFrame, [this, &engine] {
    Scene* s = engine.activeScene();
    // The swap happens once. The loader also serves later scene changes, and swapping again would
    // throw the player back into the race instead of letting the run reach the menus.
    if (redirected_ || !s || s->name() != SceneNames::Loader) return;
    Loading::Level = scene_;
    redirected_ = true;
  });
}

bool CommandLineRace::Prepare(Engine& engine, const Options& options, std::string* error) {
  const std::string& race = *options.race;
  race_ = race;
  what_ = "--race " + race;
  if (race != "street" && race != "ranking" && race != "boss" && race != "mostwanted" && race != "firstrun") {
    *error = "unknown race '" + race + "'";
    return false;
  }
  PrefStore& prefs = engine.prefs();
  // Only a fresh profile's menus offer the tutorial.
  const bool direct = !options.autoplay || (race == "firstrun" && saved::ReadInt(prefs, keys::isFirstRun, 1) != 1);
  // Without --autoplay every race is direct. With it only firstrun can be, when isFirstRun is
  // stored as something other than 1; a profile without that key reads 1, counts as fresh and goes
  // through the menus.
  if (direct && !PrepareDirect(engine, options, error)) return false;
  if (!direct && race == "boss") {
    // Checked before any frame runs, so a ladder with nothing left to race is refused here and not
    // after a trip through the menus. The index counts from 0 and the saved keys from 1, hence
    // index + 1.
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
    // The persistent scene owns the driver, which lets it last from the splash through the race
    // and back.
    GameObject& o = engine.persistentScene().Spawn("Autoplay", [&](GameObject& g) {
      auto& a = g.AddComponent<Autoplay>();
      a.style = style;
      a.retryOnce = options.retry;
      // The XOR gives the driver a number stream apart from one seeded with the option itself, yet
      // repeatable: seed 1 becomes 0x5EEC.
      a.seed = options.seed ^ 0x5EEDull;
      // On the direct road LaunchRace has already used the win choice, and an empty menuRace keeps
      // the driver from looking for a race in the menus.
      if (!direct) {
        a.menuRace = race;
        a.win = options.win;
      }
    });
    driver_ = o.GetComponent<Autoplay>();
  }
  return true;
}

bool CommandLineRace::PrepareReplay(Engine& engine, const Options& options, std::string* error) {
  analysis::ReplayLaunch launch = analysis::PrepareReplay(engine, *options.replay);
  if (!launch.ok) {
    *error = "--replay: " + launch.error;
    return false;
  }
  scene_ = launch.scene;
  RedirectLoader(engine);
  // A non-empty race_ is what makes Stuck() watch the run.
  race_ = "replay";
  what_ = "--replay " + std::to_string(*options.replay);
  GameObject& o = engine.persistentScene().Spawn("Autoplay", [](GameObject& g) {
    g.AddComponent<Autoplay>().style = DriveStyle::Idle;
  });
  driver_ = o.GetComponent<Autoplay>();
  return true;
}

std::optional<std::string> CommandLineRace::Stuck(Engine& engine, bool headless) const {
  // In a window without a driver a person may still tap, so such a run may wait as long as it
  // likes.
  if (race_.empty() || done() || (!headless && !driver_)) return std::nullopt;
  // This clock counts from the start of the program, menus and loading included, not from the
  // start of the race.
  if (engine.time().unscaledTime < kStuckSeconds) return std::nullopt;
  return what_ + ": not back at the menus after " + std::to_string(static_cast<int>(kStuckSeconds)) +
         " s of game time: " + WhereWaiting(engine, driver_);
}

// The first match wins: panels that hold the game up are named before the plain list of buttons.
// An object under a hidden parent counts as not shown.
std::string WhereWaiting(Engine& engine, const Autoplay* driver) {
  auto shown = [&engine](const char* name) {
    const GameObject* o = engine.Find(name);
    return o && o->activeInHierarchy();
  };
  const Scene* scene = engine.activeScene();
  std::string where = "in scene '" + (scene ? scene->name() : std::string()) + "' ";
  const HouseAds* ads = engine.TryGet<HouseAds>();
  if (shown("Step_1") || shown("Step_2") || shown("Step_3") || shown("Step_4")) {
    where += "the tutorial panel waits for its OK";
  } else if (const GameObject* ad = ads ? ads->screen() : nullptr; ad && ad->activeInHierarchy()) {
    where += "the advertisement waits for its Close";
  } else if (shown("GameStats")) {
    where += "the summary waits for Continue";
  } else {
    std::vector<UIButton*> buttons;
    TappableButtons(engine, buttons);
    if (buttons.empty()) {
      where += "no button is shown";
    } else {
      where += "the buttons shown are ";
      for (size_t i = 0; i < buttons.size(); ++i) where += (i ? ", " : "") + buttons[i]->gameObject().name();
    }
  }
  if (!driver) return where + "; nobody taps: no autoplay driver and no queued tap left";
  if (driver->style == DriveStyle::Idle) return where + "; the idle driver does not tap";
  return where + "; the autoplay driver does not tap there";
}

// Reports go out before the failure, so races finished before the driver stopped are still
// printed. Without a driver nothing is printed, even when a report was asked for.
int CommandLineRace::Finish(bool report, int exitCode) const {
  if (!driver_) return exitCode;
  if (report)
    for (const RaceReport& r : driver_->reports()) std::printf("%s\n", r.ToJson().c_str());
  if (!driver_->failed()) return exitCode;
  std::fprintf(stderr, "zarvek: %s\n", driver_->failure().c_str());
  return driver_->exitCode();
}

}  // namespace zr
