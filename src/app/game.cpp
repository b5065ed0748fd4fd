#include "app/game.h"

#include "app/race_launch.h"
#include "platform/core/engine.h"
#include "scenes/front_scenes.h"
#include "scenes/game_content.h"
#include "scenes/garage_scene.h"
#include "scenes/race_scene.h"

namespace zr {

const char* StartSceneName() { return "Splash"; }

void RegisterGame(Engine& engine) {
  const GameContent& content = GameContent::Shared();
  engine.RegisterScene(kGameScene, [&content](Scene& s) { BuildRaceScene(s, content, RaceVenue::NightStrip); });
  engine.RegisterScene(kRunwayScene, [&content](Scene& s) { BuildRaceScene(s, content, RaceVenue::Runway); });
  engine.RegisterScene(StartSceneName(), BuildSplashScene);
  engine.RegisterScene("Loader", BuildLoaderScene);
  engine.RegisterScene("Garage", [&content](Scene& s) { BuildGarageScene(s, content); });
}

}  // namespace zr
