/*
 * Awake connects the button's click to OnClick, which hands myURL to DeviceRequests; without a
 * UIButton nothing is connected.
 */
#include "presentation/open_url.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/device/device_requests.h"

namespace zr {

void OpenUrl::Awake() {
  if (UIButton* button = GetComponent<UIButton>()) {
    button_ = button->handle<UIButton>();
    clickConnection_ = button->onClick.Connect([this] { OnClick(); });
  }
}

void OpenUrl::OnDestroy() {
  // A button destroyed earlier gives null here and needs no disconnecting.
  if (UIButton* button = button_.get()) button->onClick.Disconnect(clickConnection_);
}

void OpenUrl::OnClick() { engine().Get<DeviceRequests>().OpenURL(myURL); }

}  // namespace zr
