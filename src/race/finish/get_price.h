// A summary counter that counts up, one at a time, to the reward it stands for.
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "race/finish/score_type.h"

namespace zr {

class AudioClip;

class GetPrice : public Component {
 private:
  int MyPrize = 0;
  int Prize = 0;

 public:
  ::zr::ScoreType ScoreType = ::zr::ScoreType::Vinyl;
  std::shared_ptr<const AudioClip> clip;

 private:
  bool playAudio = false;

 public:
  float mydelay = 0.0f;

  // Both also invoked by name ("WaitPrize", "PrizeSound"); nothing in the race starts them.
  Routine WaitPrize();
  Routine PrizeSound();

  int myPrizeValue() const { return MyPrize; }
  int prizeValue() const { return Prize; }
  bool playAudioValue() const { return playAudio; }

 protected:
  void Awake() override;
};

}  // namespace zr
