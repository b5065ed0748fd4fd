// The loader scene's component: stops the menu music, keeps the screen awake and loads the scene
// named by `Level` in the background. Whoever changes scene writes `Level`, then loads "Loader".
#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "profile/scene_flow.h"

namespace zr {

class AudioManager;
class UILabel;
struct AsyncLoad;

class Loading : public Component {
 public:
  UILabel* loadingLabel = nullptr;

 private:
  std::shared_ptr<const AsyncLoad> async;

 public:
  // The scene the loader opens next; lives for the whole process.
  static inline std::string& Level = SceneFlow::LoaderTarget;
  AudioManager* audiomanager = nullptr;

  // Back to the value the process starts with (tests).
  static void Reset() { SceneFlow::Reset(); }

 protected:
  void Start() override;
};

}  // namespace zr
