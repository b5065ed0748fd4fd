/*
 * Ties each scene name to the function that builds it, then applies the saved key bindings. The
 * builders run later, when a scene loads, so registration must come before the first load.
 */
#include "app/game.h"

#include "menus/race_launch.h"
#include "menus/settings/bindings.h"
#include "platform/input/input.h"
#include "profile/scene_flow.h"
#include "platform/core/engine.h"
#include "scenes/front_scenes.h"
#include "scenes/menu/menu_scene.h"
#include "content/game_content.h"
#include "scenes/race_scene.h"

namespace zr {

const char* StartSceneName() { return SceneNames::Splash; }

void RegisterGame(Engine& engine) {
  const GameContent& content = GameContent::Shared();
  // Both race scenes share one builder and differ only in venue. The lambdas hold the content by
  // reference, so it must outlive the engine's scene loads.
  engine.RegisterScene(SceneNames::MiamiDrag, [&content](Scene& s) { BuildRaceScene(s, content, RaceVenue::NightStrip); });
  engine.RegisterScene(SceneNames::Runway, [&content](Scene& s) { BuildRaceScene(s, content, RaceVenue::Runway); });
  engine.RegisterScene(StartSceneName(), BuildSplashScene);
  engine.RegisterScene(SceneNames::Loader, BuildLoaderScene);
  engine.RegisterScene(SceneNames::Garage, [&content](Scene& s) { BuildMenuScene(s, content); });
  // The player's own keys drive every scene from the first frame.
  bindings::ApplySaved(engine.prefs(), engine.Get<Input>());
}

}  // namespace zr
