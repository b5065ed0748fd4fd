// A component whose named float values animation curves can drive ("fieldOfView", "alpha",
// "color.r", "scale.x", …); the transform is driven by the animation itself.
#pragma once
#include <optional>
#include <string_view>

namespace zr {

class Animatable {
 public:
  virtual ~Animatable() = default;
  // False when the component has no such value.
  virtual bool SetAnimatedValue(std::string_view property, float value) = 0;
  virtual std::optional<float> GetAnimatedValue(std::string_view property) const = 0;
};

}  // namespace zr
