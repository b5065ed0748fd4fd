// A float over time, given by keyframes: what an animation clip plays into one property.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

namespace zr {

struct Keyframe {
  Keyframe() = default;
  Keyframe(float t, float v, std::optional<float> in = std::nullopt, std::optional<float> out = std::nullopt)
      : time(t), value(v), inTangent(in), outTangent(out) {}

  float time = 0.0f;
  float value = 0.0f;
  // Slopes in value per second on each side of the key. Unset means smooth: flat at the first and
  // last key and at a peak or dip, else the slope between the neighbours, limited so a monotone
  // run of keys never overshoots. An infinite slope makes a step: the earlier value holds until
  // the later key.
  std::optional<float> inTangent;
  std::optional<float> outTangent;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // `value` held from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  // Adds a key in time order, or replaces the key already at that time; returns its index (-1
  // for a NaN time, which is ignored).
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);

  // Hermite between keys; before the first key and after the last the end value holds. An empty
  // curve reads 0.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  size_t Insert(const Keyframe& key);
  void ResolveTangents();

  std::vector<Keyframe> keys_;
  // Slopes after filling in the smooth ones, per key.
  std::vector<float> in_;
  std::vector<float> out_;
};

}  // namespace zr
