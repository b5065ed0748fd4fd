// A named, shareable animation built in code: curves bound to properties of an object or its
// children, a length, how it wraps, and events that send operations to the animated object.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/message.h"

namespace zr {

enum class WrapMode {
  Once,          // stops at the end (or at 0 when playing backwards), leaving the last values
  Loop,          // starts over
  PingPong,      // turns around at each end
  ClampForever,  // holds the last frame and keeps playing
};

// What a curve writes to: the transform, or an `Animatable` component on the same object.
enum class CurveTarget { Transform, Animatable };

enum class TransformProperty {
  PositionX, PositionY, PositionZ,  // "localPosition.x" ...
  EulerX, EulerY, EulerZ,           // "localEulerAngles.x" ... in degrees
  ScaleX, ScaleY, ScaleZ,           // "localScale.x" ...
};

std::optional<TransformProperty> ParseTransformProperty(std::string_view property);

struct CurveBinding {
  std::string path;  // child path from the animated object ("Body/Needle"); "" is the object itself
  CurveTarget target = CurveTarget::Transform;
  std::string property;  // a transform property, or a name the Animatable understands ("fieldOfView")
  bool operator==(const CurveBinding&) const = default;
};

struct ClipCurve {
  CurveBinding binding;
  AnimationCurve curve;
  TransformProperty transformProperty = TransformProperty::PositionX;  // when the target is the transform
};

struct AnimationEvent {
  float time = 0.0f;
  std::string operation;  // sent with SendMessage to the animated object
  MessageArg arg;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0.0f, WrapMode wrapMode = WrapMode::Once);
  static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0.0f,
                                               WrapMode wrapMode = WrapMode::Once) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrapMode);
  }

  const std::string& name() const { return name_; }
  // Covers at least every curve and event.
  float length() const { return length_; }
  void SetLength(float seconds);

  // The wrap mode new states of this clip start with.
  WrapMode wrapMode = WrapMode::Once;

  // Binds a curve, replacing any curve already on that binding. False (and logged) for an
  // unknown transform property or an empty Animatable property.
  bool SetCurve(std::string path, CurveTarget target, std::string property, AnimationCurve curve);
  void AddEvent(float time, std::string operation, MessageArg arg = {});

  const std::vector<ClipCurve>& curves() const { return curves_; }
  // In time order; events at equal times keep the order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_ = 0.0f;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace zr
