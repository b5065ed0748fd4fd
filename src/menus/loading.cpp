/*
 * Looks up the audio manager so it can quiet the music when there is one, then starts the
 * background load as its last step and keeps the handle in `async`.
 */
#include "menus/loading.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "presentation/audio_manager.h"
#include "platform/device/device_requests.h"

namespace zr {

void Loading::Start() {
  if (GameObject* o = engine().Find("AudioManager")) audiomanager = o->GetComponent<AudioManager>();
  if (audiomanager) {
    audiomanager->StopMusic();
  } else {
    Log::Warn("Loading: no AudioManager in '", SceneNames::Loader, "'; the music keeps playing");
  }
  engine().Get<DeviceRequests>().sleepTimeout = SleepTimeout::NeverSleep;
  async = engine().LoadSceneAsync(Level);
}

}  // namespace zr
