/*
 * Turns the enabled clip states into one blended value per animated property and writes it to the
 * object tree. Adding a clip maps its curves to shared channels, and channels on the same path
 * share one target. A frame runs in a fixed order: each enabled state moves its time and fade,
 * Apply blends and writes, then the collected events are sent. Sample enters at the blend and
 * skips the other steps. States, channels and targets are not removed once added, so the indices
 * that link them stay valid.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/core/animatable.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {
namespace {

// Index into a glm::vec3 of angles, or -1 for a property that is not a rotation; callers index
// with the result only inside their Euler cases.
int EulerAxis(TransformProperty p) {
  switch (p) {
    case TransformProperty::EulerX: return 0;
    case TransformProperty::EulerY: return 1;
    case TransformProperty::EulerZ: return 2;
    default: return -1;
  }
}

// Weight left over after the layers is kept by the value the property already had.
constexpr float kFullWeightSlack = 1e-6f;

}  // namespace

// ---------------------------------------------------------------- clips and states

AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
  if (!added) {
    Log::Error("animation on '", gameObject().name(), "': AddClip with no clip");
    return nullptr;
  }
  // Read before `added` is moved from below.
  if (name.empty()) name = added->name();
  if (AnimationState* existing = GetState(name)) {
    // Same state object, so pointers to it stay good; everything else starts afresh.
    *existing = AnimationState(std::move(name), std::move(added));
    // Channels that only the replaced clip used stay in the list; with no contribution they remain
    // untouched and are not written.
    MapChannels(*existing);
    return existing;
  }
  // States are held by pointer, so the addresses handed out survive growth of the vector.
  states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(added)));
  MapChannels(*states_.back());
  return states_.back().get();
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

AnimationState* Animation::DefaultState() {
  // Matches by clip identity, not name. A default clip not added yet goes through AddClip, so it
  // takes over the state of a different clip that already has its name.
  if (clip) {
    for (auto& s : states_)
      if (s->sharedClip() == clip) return s.get();
    return AddClip(clip);
  }
  return states_.empty() ? nullptr : states_.front().get();
}

// ---------------------------------------------------------------- playback

bool Animation::Play(std::string_view name) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warn("animation on '", gameObject().name(), "' has no clip '", name, "'");
    return false;
  }
  // Clips on other layers keep playing. The fade is cancelled before the weight is set, so a
  // fade-out under way cannot pull this clip down again.
  StopLayer(s->layer, s);
  s->CancelFade();
  s->weight = 1.0f;
  s->Start();
  return true;
}

bool Animation::Play() {
  AnimationState* s = DefaultState();
  if (!s) {
    Log::Warn("animation on '", gameObject().name(), "' has no clip to play");
    return false;
  }
  return Play(s->name());
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* s = GetState(name);
  if (!s) {
    Log::Warn("animation on '", gameObject().name(), "' has no clip '", name, "'");
    return false;
  }
  // Written as a negation so that NaN, like zero and negative lengths, becomes a plain Play.
  if (!(fadeLength > 0.0f)) return Play(name);
  // A clip still enabled keeps its time and weight, so calling this on one that is fading out
  // turns it round without a jump.
  if (!s->enabled) {
    s->Start();
    s->weight = 0.0f;
  }
  s->FadeTo(1.0f, fadeLength, false);
  for (auto& other : states_)
    if (other.get() != s && other->layer == s->layer && other->enabled) other->FadeTo(0.0f, fadeLength, true);
  return true;
}

// Time and weight stay as they are; only the enabled flag and the fade change. A null `except`
// stops the whole layer.
void Animation::StopLayer(int layer, const AnimationState* except) {
  for (auto& s : states_) {
    if (s.get() == except || s->layer != layer) continue;
    s->enabled = false;
    s->CancelFade();
  }
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->CancelFade();
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->CancelFade();
  }
}

void Animation::Rewind() {
  for (auto& s : states_) {
    s->time = 0.0f;
    // Without this a ping-pong clip on its return leg would still be marked as running backwards
    // at time 0. The pose itself changes only at the next Sample or Advance.
    s->pingPongBack_ = false;
  }
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->time = 0.0f;
    s->pingPongBack_ = false;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

void Animation::Sample() {
  // Stopped clips are left out, so a state must be enabled for its pose to show; with none enabled
  // nothing is written.
  scratch_.clear();
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i]->enabled) scratch_.push_back({states_[i].get(), states_[i]->weight, i});
  Apply(scratch_);
}

void Animation::Advance(float dt) {
  std::vector<AnimationEvent> fired;
  scratch_.clear();
  // Only the states there now: an event handler may add clips.
  const size_t count = states_.size();
  for (size_t i = 0; i < count; ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled) continue;
    s.Advance(dt, fired);
    // Fades before the weight is copied, so the blend uses this frame's weight.
    s.Fade(dt);
    // Still applied when it ended this frame, so a one-shot clip leaves its final values.
    scratch_.push_back({&s, s.weight, i});
  }
  Apply(scratch_);
  // After the values are written, so handlers see the pose at the event and may play again.
  for (const AnimationEvent& e : fired) gameObject().SendMessage(e.operation, e.arg);
}

// ---------------------------------------------------------------- lifecycle

void Animation::OnEnable() {
  // Get here, but TryGet on the way out, where a missing system is accepted.
  engine().Get<AnimationSystem>().Register(*this);
  if (playAutomatically)
    if (AnimationState* s = DefaultState()) Play(s->name());
}

void Animation::OnDisable() {
  Stop();
  if (AnimationSystem* system = engine().TryGet<AnimationSystem>()) system->Unregister(*this);
}

void Animation::OnDestroy() {
  // Repeated here so that removal does not depend on OnDisable having run.
  if (AnimationSystem* system = engine().TryGet<AnimationSystem>()) system->Unregister(*this);
}

// ---------------------------------------------------------------- channels

void Animation::MapChannels(AnimationState& state) {
  // Entry k of the state's list is the channel index of curve k. Apply calls this again, so curves
  // added to a shared clip after AddClip are picked up too.
  const std::vector<ClipCurve>& curves = state.clip().curves();
  // Clips only gain curves (a re-bound curve keeps its place), so the mapping only grows.
  for (size_t i = state.channels_.size(); i < curves.size(); ++i)
    state.channels_.push_back(static_cast<int>(ChannelFor(curves[i])));
}

size_t Animation::ChannelFor(const ClipCurve& curve) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].binding == curve.binding) return i;
  // The size stands for "not found". Sharing a target by path lets separate axes meet: EulerX and
  // EulerY curves on one child make two channels but one target, and so one rotation.
  size_t target = targets_.size();
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].path == curve.binding.path) target = i;
  if (target == targets_.size()) {
    targets_.emplace_back();
    targets_.back().path = curve.binding.path;
  }
  Channel channel;
  channel.binding = curve.binding;
  channel.transformProperty = curve.transformProperty;
  channel.target = target;
  channels_.push_back(std::move(channel));
  return channels_.size() - 1;
}

GameObject* Animation::Resolve(Target& target) {
  // The handle yields null once the object is gone, which leads to a new search. A failed search
  // is retried on each call but warned about once.
  if (GameObject* o = target.object.get()) return o;
  GameObject* o = target.path.empty() ? &gameObject() : gameObject().FindChild(target.path);
  if (!o) {
    if (!target.warned) Log::Warn("animation on '", gameObject().name(), "': no child '", target.path, "'");
    target.warned = true;
    return nullptr;
  }
  target.object = o->handle();
  // The remembered angles belonged to the previous object.
  target.hasHint = false;
  return o;
}

Animatable* Animation::ResolveAnimatable(Channel& channel, GameObject& object) {
  // The raw `animatable` pointer is used only while its component's handle is live and still on
  // this object, since the target may have resolved to another one.
  if (Component* c = channel.component.get(); c && &c->gameObject() == &object) return channel.animatable;
  for (Animatable* a : object.GetComponents<Animatable>()) {
    auto* c = dynamic_cast<Component*>(a);
    // The first component that reports a value for the property is chosen, so one that returns
    // nothing for it is not written either.
    if (!c || !a->GetAnimatedValue(channel.binding.property)) continue;
    channel.component = c->handle<Component>();
    channel.animatable = a;
    return a;
  }
  if (!channel.warned)
    Log::Warn("animation on '", gameObject().name(), "': nothing on '", object.name(), "' animates '", channel.binding.property, "'");
  channel.warned = true;
  return nullptr;
}

glm::vec3 Animation::BaseEuler(Target& target, const GameObject& object) const {
  const Transform& t = object.transform();
  // The comparison is exact: once other code turns the object, the hint no longer applies and the
  // angles come from the rotation itself.
  if (target.hasHint && t.localRotation == target.hintRotation) return target.eulerHint;
  return t.localEulerAngles();
}

bool Animation::ReadCurrent(Channel& channel, float& out) {
  Target& target = targets_[channel.target];
  GameObject* o = Resolve(target);
  if (!o) return false;
  if (channel.binding.target == CurveTarget::Animatable) {
    Animatable* a = ResolveAnimatable(channel, *o);
    std::optional<float> v = a ? a->GetAnimatedValue(channel.binding.property) : std::nullopt;
    if (!v) return false;
    out = *v;
    return true;
  }
  const Transform& t = o->transform();
  switch (channel.transformProperty) {
    case TransformProperty::PositionX: out = t.localPosition.x; break;
    case TransformProperty::PositionY: out = t.localPosition.y; break;
    case TransformProperty::PositionZ: out = t.localPosition.z; break;
    case TransformProperty::EulerX:
    case TransformProperty::EulerY:
    // Rotations are written after all channels have been read, so the three axes see the same
    // starting rotation.
    case TransformProperty::EulerZ: out = BaseEuler(target, *o)[EulerAxis(channel.transformProperty)]; break;
    case TransformProperty::ScaleX: out = t.localScale.x; break;
    case TransformProperty::ScaleY: out = t.localScale.y; break;
    case TransformProperty::ScaleZ: out = t.localScale.z; break;
  }
  return true;
}

void Animation::Write(Channel& channel, float value) {
  Target& target = targets_[channel.target];
  GameObject* o = Resolve(target);
  if (!o) return;
  if (channel.binding.target == CurveTarget::Animatable) {
    if (Animatable* a = ResolveAnimatable(channel, *o)) a->SetAnimatedValue(channel.binding.property, value);
    return;
  }
  Transform& t = o->transform();
  switch (channel.transformProperty) {
    case TransformProperty::PositionX: t.localPosition.x = value; break;
    case TransformProperty::PositionY: t.localPosition.y = value; break;
    case TransformProperty::PositionZ: t.localPosition.z = value; break;
    case TransformProperty::EulerX:
    case TransformProperty::EulerY:
    case TransformProperty::EulerZ: {
      // Gathered, then written as one rotation per object.
      int axis = EulerAxis(channel.transformProperty);
      target.euler[axis] = value;
      // One bit per axis: writing X and Z gives 1 | 4 = 5, and Y keeps its base value.
      target.eulerMask = static_cast<uint8_t>(target.eulerMask | (1u << axis));
      break;
    }
    case TransformProperty::ScaleX: t.localScale.x = value; break;
    case TransformProperty::ScaleY: t.localScale.y = value; break;
    case TransformProperty::ScaleZ: t.localScale.z = value; break;
  }
}

// ---------------------------------------------------------------- blending

void Animation::Apply(std::vector<Contribution>& contributions) {
  if (contributions.empty()) return;
  // The order added breaks ties, as std::sort is not stable; clips on a layer are then summed in
  // the same sequence every frame.
  std::sort(contributions.begin(), contributions.end(), [](const Contribution& a, const Contribution& b) {
    if (a.state->layer != b.state->layer) return a.state->layer > b.state->layer;
    return a.order < b.order;
  });
  for (Channel& c : channels_) {
    c.layerSum = c.layerValue = c.value = 0.0f;
    c.remaining = 1.0f;
    c.touched = false;
  }
  // Within a layer the weights share out what the layers above left (scaled down if they sum
  // past it); what is still left after the last layer keeps the current value.
  for (size_t i = 0; i < contributions.size();) {
    const int layer = contributions[i].state->layer;
    for (; i < contributions.size() && contributions[i].state->layer == layer; ++i) {
      const Contribution& c = contributions[i];
      if (!(c.weight > 0.0f)) continue;
      AnimationState& s = *c.state;
      // May append channels after the reset above; their default values equal the reset ones. It
      // must run before a reference into `channels_` is taken.
      MapChannels(s);
      const std::vector<ClipCurve>& curves = s.clip().curves();
      for (size_t k = 0; k < curves.size(); ++k) {
        Channel& ch = channels_[static_cast<size_t>(s.channels_[k])];
        ch.layerSum += c.weight;
        ch.layerValue += c.weight * curves[k].curve.Evaluate(s.time);
      }
    }
    for (Channel& ch : channels_) {
      if (ch.layerSum > 0.0f) {
        // Example: a layer with weight 0.6 and value 10 adds 6 and leaves 0.4. Two clips below,
        // both at weight 1 with values 20 and 40, average 30 and take that 0.4, adding 12 for a
        // result of 18.
        float take = std::min(ch.layerSum, ch.remaining);
        if (take > 0.0f) {
          ch.value += ch.layerValue / ch.layerSum * take;
          ch.remaining -= take;
          ch.touched = true;
        }
      }
      // Cleared so that the next layer starts its own sums.
      ch.layerSum = ch.layerValue = 0.0f;
    }
  }

  for (Target& t : targets_) t.eulerMask = 0;
  for (Channel& ch : channels_) {
    if (!ch.touched) continue;
    float value = ch.value;
    float current = 0.0f;
    // Weight 0.25 towards 10 with a current value of 4 gives 2.5 + 4 * 0.75 = 5.5. The slack skips
    // the read when only rounding error is left over.
    if (ch.remaining > kFullWeightSlack && ReadCurrent(ch, current)) value += current * ch.remaining;
    Write(ch, value);
  }
  for (Target& t : targets_) {
    if (t.eulerMask == 0) continue;
    GameObject* o = Resolve(t);
    if (!o) continue;
    // Supplies the axes no clip drove: from (10, 20, 30), animating only Y to 90 writes (10, 90,
    // 30).
    glm::vec3 euler = BaseEuler(t, *o);
    for (int axis = 0; axis < 3; ++axis)
      if (t.eulerMask & (1u << axis)) euler[axis] = t.euler[axis];
    o->transform().SetLocalEulerAngles(euler);
    t.eulerHint = euler;
    // Read back from the transform, because BaseEuler later compares it exactly with what the
    // transform holds.
    t.hintRotation = o->transform().localRotation;
    t.hasHint = true;
  }
}

}  // namespace zr
