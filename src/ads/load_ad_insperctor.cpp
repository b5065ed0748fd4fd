/*
 * Makes a click on the object's own button open the inspector through the AddManager looked up at
 * start.
 */
#include "ads/load_ad_insperctor.h"

#include "ads/add_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"

namespace zr {

void LoadAdInsperctor::Start() {
  if (GameObject* o = engine().Find(AddManager::kObjectName)) adManager = o->GetComponent<AddManager>();
  if (UIButton* button = GetComponent<UIButton>()) button->onClick += [this] { OnClick(); };
}

void LoadAdInsperctor::OnClick() {
  // With no manager found the click only logs a warning, so the button does no harm in such a
  // scene.
  if (adManager) {
    adManager->ShowInspector();
  } else {
    Log::Warn("LoadAdInsperctor on '", gameObject().name(), "': no AddManager to open the inspector");
  }
}

}  // namespace zr
