/*
 * Awake makes one check of the AudioManager's isFX flag and disables the AudioSource if it is off.
 */
#include "presentation/is_play.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "presentation/audio_manager.h"

namespace zr {

void IsPlay::Awake() {
  GameObject* managerObject = engine().Find("AudioManager");
  audiomanager = managerObject ? managerObject->GetComponent<AudioManager>() : nullptr;
  // Without a manager the source keeps its state.
  if (!audiomanager) {
    Log::Warn("IsPlay on '", gameObject().name(), "': no AudioManager in the scene");
    return;
  }
  // Comes before isFX is copied, so the copy follows the reread.
  audiomanager->ReadSettings();
  isFX = audiomanager->isFX;
  if (!isFX)
    if (AudioSource* source = GetComponent<AudioSource>()) source->SetEnabled(false);
}

}  // namespace zr
