// Opens a web page in the phone's browser when the button on its object is clicked.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace zr {

class UIButton;

class OpenUrl : public Component {
 public:
  std::string myURL;

  // The click handler; also callable directly.
  void OnClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Handle<UIButton> button_;
  int clickConnection_ = 0;
};

}  // namespace zr
