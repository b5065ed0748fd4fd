/*
 * Stores the target before loading the loader, so it is there to read.
 */
#include "profile/scene_flow.h"

#include "platform/core/engine.h"

namespace zr {

void ChangeScene(Engine& engine, std::string_view target) {
  SceneFlow::LoaderTarget = std::string(target);
  engine.LoadScene(SceneNames::Loader);
}

}  // namespace zr
