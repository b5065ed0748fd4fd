#include "app/command_line_race.h"

#include "app/options.h"
#include "menus/race_launch.h"
#include "menus/loading.h"
#include "profile/scene_flow.h"
#include "platform/core/engine.h"
#include "content/game_content.h"

namespace zr {

bool CommandLineRace::Prepare(Engine& engine, const Options& options, std::string* error) {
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
    });
    driver_ = o.GetComponent<Autoplay>();
  }
  return true;
}

}  // namespace zr
