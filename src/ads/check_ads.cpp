#include "ads/check_ads.h"

#include "ads/add_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

void CheckAds::Start() {
  if (GameObject* o = engine().Find(AddManager::kObjectName)) adManager = o->GetComponent<AddManager>();
  if (!adManager) Log::Warn("CheckAds on '", gameObject().name(), "': no AddManager on '", AddManager::kObjectName, "'");
  started_ = true;
  StartRoutine(Recheck());
}

void CheckAds::OnEnable() {
  // Routines end when the object hides; the badge starts checking again when it shows.
  if (started_) StartRoutine(Recheck());
}

Routine CheckAds::Recheck() {
  while (true) {
    Check();
    co_await WaitForSeconds(kRecheckSeconds);
  }
}

void CheckAds::Check() {
  if (!adManager || !NotifyVideo) return;
  NotifyVideo->SetActive(adManager->CheckAdvertisment());
}

}  // namespace zr
