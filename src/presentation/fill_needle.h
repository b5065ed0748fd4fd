// Points a dial's needle at the edge of a radial fill (filled from the bottom, clockwise), so the
// needle a player sees always stands where the zone colour ends.
#pragma once

#include "platform/core/component.h"

namespace zr {

class UISprite;

class FillNeedle : public Component {
 public:
  UISprite* fill = nullptr;
  // The needle image's own direction at rest, degrees anticlockwise from pointing right.
  float restAngle = 180.0f;

 protected:
  void LateUpdate() override;

 private:
  float shown_ = -1.0f;
};

}  // namespace zr
