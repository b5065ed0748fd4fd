/*
 * Awake hooks the button's click, OnEnable looks up the AudioManager and the sound index, and
 * Clicked brings the two together.
 */
#include "presentation/click_audio.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"

namespace zr {

void ClickAudio::Awake() {
  if (UIButton* button = GetComponent<UIButton>()) {
    button_ = button->handle<UIButton>();
    clickConnection_ = button->onClick.Connect([this] { Clicked(); });
  }
}

void ClickAudio::OnEnable() {
  GameObject* managerObject = engine().Find("AudioManager");
  audiomanager = managerObject ? managerObject->GetComponent<AudioManager>() : nullptr;
  const int id = static_cast<int>(myaudio);
  // A myaudio value outside the enum's range leaves audioID as it was, 0 at first.
  if (id >= 0 && id <= static_cast<int>(MyAudio::Back)) audioID = id;
}

void ClickAudio::OnDestroy() {
  // Goes through the handle because the button may be destroyed before this component.
  if (UIButton* button = button_.get()) button->onClick.Disconnect(clickConnection_);
}

void ClickAudio::Clicked() {
  if (!audiomanager) {
    Log::Warn("ClickAudio on '", gameObject().name(), "': no AudioManager in the scene");
    return;
  }
  audiomanager->PlayFX(audioID);
}

}  // namespace zr
