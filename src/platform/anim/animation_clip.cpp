/*
 * Builds the data that playback reads: curves held one per binding, and events held in time order.
 * SetCurve checks a binding before storing it and keeps the parsed transform property next to the
 * curve, while AddEvent inserts at the sorted position. Both can lengthen the clip but not shorten
 * it, and SetLength refuses to go below what they have stored.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace zr {
namespace {

constexpr std::array<std::pair<std::string_view, TransformProperty>, 9> kTransformProperties{{
    {"localPosition.x", TransformProperty::PositionX},
    {"localPosition.y", TransformProperty::PositionY},
    {"localPosition.z", TransformProperty::PositionZ},
    {"localEulerAngles.x", TransformProperty::EulerX},
    {"localEulerAngles.y", TransformProperty::EulerY},
    {"localEulerAngles.z", TransformProperty::EulerZ},
    {"localScale.x", TransformProperty::ScaleX},
    {"localScale.y", TransformProperty::ScaleY},
    {"localScale.z", TransformProperty::ScaleZ},
}};

// Negative, NaN and infinite inputs all become 0, so -2 and infinity both give 0.
float FiniteLength(float seconds) { return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f; }

}  // namespace

std::optional<TransformProperty> ParseTransformProperty(std::string_view property) {
  for (const auto& [name, p] : kTransformProperties)
    if (name == property) return p;
  return std::nullopt;
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode mode)
    : wrapMode(mode), name_(std::move(name)), length_(FiniteLength(length)) {}

// With a last key at 2 s and an event at 3 s, a request for 1 s gives 3.
void AnimationClip::SetLength(float seconds) {
  float covered = 0.0f;
  for (const ClipCurve& c : curves_) covered = std::max(covered, c.curve.endTime());
  // The last event is the latest one only because AddEvent keeps the list sorted.
  if (!events_.empty()) covered = std::max(covered, events_.back().time);
  length_ = std::max(FiniteLength(seconds), covered);
}

bool AnimationClip::SetCurve(std::string path, CurveTarget target, std::string property, AnimationCurve curve) {
  ClipCurve entry{{std::move(path), target, std::move(property)}, std::move(curve), TransformProperty::PositionX};
  if (target == CurveTarget::Transform) {
    // Reads the entry's copy, since the parameter was moved from above.
    std::optional<TransformProperty> p = ParseTransformProperty(entry.binding.property);
    if (!p) {
      Log::Error("clip '", name_, "': '", entry.binding.property, "' is not a transform property");
      return false;
    }
    entry.transformProperty = *p;
  } else if (entry.binding.property.empty()) {
    Log::Error("clip '", name_, "': a component curve needs a property name");
    return false;
  }
  // Only grows: replacing a curve with a shorter one leaves the length as it was.
  length_ = std::max(length_, FiniteLength(entry.curve.endTime()));
  for (ClipCurve& c : curves_) {
    if (c.binding == entry.binding) {
      c = std::move(entry);
      return true;
    }
  }
  curves_.push_back(std::move(entry));
  return true;
}

void AnimationClip::AddEvent(float time, std::string operation, MessageArg arg) {
  time = FiniteLength(time);
  // Finds the first strictly later event, so adding one at 1 s to events at 1 s and 2 s puts it
  // between them.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, std::move(operation), std::move(arg)});
  length_ = std::max(length_, time);
}

}  // namespace zr
