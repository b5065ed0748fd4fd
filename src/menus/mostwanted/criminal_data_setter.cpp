/*
 * Draws one criminal slot from its details component: ShowData copies the slot's flags, portrait
 * and reward and shows the matching state object. While a wait is shown, FixedUpdate and ReadTimer
 * pass the countdown flag between them to copy the slot's remaining-time text once a tick; the
 * time itself is worked out in CriminalDetails.
 */
#include "menus/mostwanted/criminal_data_setter.h"

#include <string>

#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/file_clock.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace zr {

void CriminalDataSetter::OnEnable() {
  for (GameObject* o : {MyBusted, MyChasenow, MyNotAvailable, MyTimer}) Show(o, false);
  ShowData();
}

void CriminalDataSetter::FixedUpdate() {
  if (countdown) StartRoutine(ReadTimer());
}

void CriminalDataSetter::ShowData() {
  if (!myDetailsFethcer) return;
  const CriminalDetails& slot = *myDetailsFethcer;
  isBusted = slot.isBusted;
  isTimer = slot.isTimer;
  isAvailable = slot.isAvailable;
  if (myAvtar) myAvtar->spriteName = "criminal_" + std::to_string(slot.myspriteID);
  if (myReward) myReward->SetText(std::to_string(slot.myReward));
  auto only = [this](GameObject* shown) {
    for (GameObject* o : {MyBusted, MyChasenow, MyNotAvailable, MyTimer}) Show(o, o == shown);
  };
  // Busted is tested first, so it wins over the other two flags.
  if (isBusted) {
    only(MyBusted);
  } else if (!isTimer && isAvailable) {
    only(MyChasenow);
  } else if (!isTimer) {
    only(MyNotAvailable);
  } else if (!isAvailable) {
    only(MyTimer);
    countdown = true;
  }
}

Routine CriminalDataSetter::ReadTimer() {
  // Cleared for the length of the wait, or FixedUpdate would start another routine at every step.
  countdown = false;
  if (myTimerLabel && myDetailsFethcer) myTimerLabel->SetText(myDetailsFethcer->CriminalTimer);
  co_await WaitForSeconds(mostwanted::kTick);
  countdown = true;
}

}  // namespace zr
