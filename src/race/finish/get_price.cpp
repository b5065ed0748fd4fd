/*
 * Works out one summary figure in Awake, then counts a label towards it once a "WaitPrize" message
 * arrives. Since the figure is read only once, the race results must be final before this object
 * awakes. Rewards for winning become 0 after a loss, while the other figures are taken whatever
 * the result. On the overall counter, PrizeSound repeats its clip until WaitPrize finishes and
 * sets playAudio.
 */
#include "race/finish/get_price.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "profile/mission_manager.h"
#include "race/finish/summary.h"

namespace zr {

void GetPrice::Awake() {
  using R = MissionManager;
  switch (ScoreType) {
    case zr::ScoreType::Vinyl: MyPrize = R::isRaceWon ? R::VinylReward : 0; break;
    case zr::ScoreType::RaceReward: MyPrize = R::isRaceWon ? R::RaceReward : 0; break;
    case zr::ScoreType::PerfectShift: MyPrize = R::perfectShifts * Summary::kPerfectShiftCoins; break;
    case zr::ScoreType::PerfectStart: MyPrize = R::isPerfectStart ? Summary::kPerfectStartCoins : 0; break;
    case zr::ScoreType::GoldReward: MyPrize = R::isRaceWon ? R::GoldReward : 0; break;
    case zr::ScoreType::OverAll: MyPrize = R::OverallScore; break;
  }
  On("WaitPrize", [this] { StartRoutine(WaitPrize()); });
  On("PrizeSound", [this] { StartRoutine(PrizeSound()); });
}

Routine GetPrice::WaitPrize() {
  co_await WaitForSeconds(mydelay);
  // Prize starts at 0, so a target of 3 shows 1, 2, 3. A target of 0 skips the loop and leaves the
  // label's text untouched.
  while (Prize != MyPrize) {
    // Steps toward the target so a negative one ends too.
    Prize += Prize < MyPrize ? 1 : -1;
    co_await WaitForSeconds(MyPrize > 100 ? 0.00005 : 0.0005);
    if (UILabel* label = GetComponent<UILabel>()) label->SetText(std::to_string(Prize));
  }
  playAudio = true;
}

Routine GetPrice::PrizeSound() {
  if (playAudio || ScoreType != zr::ScoreType::OverAll) co_return;
  AudioSource* audio = GetComponent<AudioSource>();
  if (!audio || !clip) {
    Log::Warn("GetPrice on '", gameObject().name(), "': no audio source or clip for the counting sound");
    co_return;
  }
  audio->PlayOneShot(clip);
  co_await WaitForSeconds(clip->length() + 0.005);
  // Goes back through the handler set in Awake to start the next round. The playAudio check at the
  // top ends the chain, so the last clip plays out instead of being cut off.
  gameObject().SendMessage("PrizeSound");
}

}  // namespace zr
