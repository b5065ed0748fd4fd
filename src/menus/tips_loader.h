// Shows one random loading tip in the text label on its own object each time it becomes active.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class TipsLoader : public Component {
 public:
  std::vector<std::string> Tips;

 private:
  [[maybe_unused]] std::string myTrack;

 protected:
  void OnEnable() override;
};

}  // namespace zr
