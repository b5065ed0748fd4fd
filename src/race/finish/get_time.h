// A summary counter that rolls through configured texts for a while, then shows its value.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "race/finish/score_type.h"

namespace zr {

class AudioClip;
class Summary;

class GetTime : public Component {
 public:
  std::string myVal;
  float myDelay = 0.0f;
  std::vector<std::string> myLoaclVal;
  bool ChangeNow = false;
  LabelTypes labeltypes = LabelTypes::Vinyl;
  std::shared_ptr<const AudioClip> Clip;
  Summary* summary = nullptr;

  Routine UpdateMyValue();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool audioStopped_ = false;
};

}  // namespace zr
