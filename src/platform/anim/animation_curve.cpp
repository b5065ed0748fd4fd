/*
 * Stores keys in strictly ascending time order and interpolates between them with cubic Hermite
 * segments. Each change to the keys goes through Insert and must be followed by ResolveTangents,
 * which rebuilds the two slope arrays. Evaluate indexes those arrays by key position, so they have
 * to match the key list in length and order.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace zr {
namespace {

// Catmull-Rom slope, clamped (monotone cubic) so eased moves never swing past their keys.
float SmoothSlope(const Keyframe& prev, const Keyframe& key, const Keyframe& next) {
  float dt0 = key.time - prev.time;
  float dt1 = next.time - key.time;
  if (dt0 <= 0.0f || dt1 <= 0.0f) return 0.0f;
  float d0 = (key.value - prev.value) / dt0;
  float d1 = (next.value - key.value) / dt1;
  if (d0 * d1 <= 0.0f) return 0.0f;  // a peak, a dip or a flat run
  // For keys (0,0), (1,1), (2,10) the sides slope 1 and 9 and the neighbours give 5, which the
  // limit of 3 * 1 cuts to 3.
  float slope = (next.value - prev.value) / (next.time - prev.time);
  float limit = 3.0f * std::min(std::fabs(d0), std::fabs(d1));
  return std::clamp(slope, -limit, limit);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // NaN times are dropped because they would break the ordering the binary searches depend on. Of
  // several keys at one time, the last wins.
  for (const Keyframe& k : keys)
    if (!std::isnan(k.time)) Insert(k);
  ResolveTangents();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With equal times the second key replaces the first, leaving a single key of value v1.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  if (std::isnan(key.time)) return -1;
  size_t index = Insert(key);
  ResolveTangents();
  return static_cast<int>(index);
}

size_t AnimationCurve::Insert(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& a, float t) { return a.time < t; });
  // Replacing instead of inserting keeps times distinct, so Evaluate has no zero-length segment to
  // divide by.
  if (at != keys_.end() && at->time == key.time) {
    *at = key;
  } else {
    at = keys_.insert(at, key);
  }
  return static_cast<size_t>(at - keys_.begin());
}

// Recomputes every slope, because a new key also changes the smooth slopes of its neighbours.
void AnimationCurve::ResolveTangents() {
  const size_t n = keys_.size();
  in_.assign(n, 0.0f);
  out_.assign(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float smooth = (i == 0 || i + 1 == n) ? 0.0f : SmoothSlope(keys_[i - 1], keys_[i], keys_[i + 1]);
    in_[i] = keys_[i].inTangent.value_or(smooth);
    out_[i] = keys_[i].outTangent.value_or(smooth);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The two end checks leave only times strictly inside the range, so this is neither the first
  // key nor the end, and i1 - 1 is valid.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  size_t i1 = static_cast<size_t>(next - keys_.begin());
  size_t i0 = i1 - 1;
  const Keyframe& k0 = keys_[i0];
  const Keyframe& k1 = keys_[i1];
  float m0 = out_[i0];
  float m1 = in_[i1];
  // Must come before the blend, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(m0) || std::isinf(m1)) return k0.value;
  float dt = k1.time - k0.time;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Slopes are per second but s runs from 0 to 1, hence the factor dt. Halfway between values 0
  // and 10 with flat slopes, this gives 5.
  return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

}  // namespace zr
