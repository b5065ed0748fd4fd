#include "app/game.h"

#include "platform/core/engine.h"

namespace zr {

const char* StartSceneName() { return "Start"; }

void RegisterGame(Engine& engine) {
  engine.RegisterScene(StartSceneName(), [](Scene&) {});
}

}  // namespace zr
