// Plays named clips on its object: the transforms of the object and its children and the values
// of their Animatable components. Advanced each frame by the AnimationSystem.
//
// Play rule: Play(name) starts a clip from its start when its speed is >= 0. With a negative
// speed it runs backwards from its current time if that is past 0, else from its end; so "speed
// -1, Play" reverses a clip that has finished or is under way, and "speed -1, normalizedTime 1,
// Play" always plays it backwards from the end.
//
// Events fire when playback arrives at their time in the direction it is going, once per pass;
// an event exactly where a Play starts does not fire (so a handler may Play the same clip again
// from its own event). Looping clips fire again each loop, ping-pong ones on each leg.
//
// Blending: higher layers take their weight first, clips on one layer share what is left (scaled
// down if they add up to more), and any weight still left keeps the value the property had.
// Properties no playing clip drives are never touched.
//
// Stop and Stop(name) freeze a clip where it is (no rewind) and leave the values it wrote.
// Disabling the component or its object stops every clip.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace zr {

class Animatable;
class GameObject;

class Animation : public Component {
 public:
  // The default clip for Play() and playAutomatically; the first added clip when null.
  std::shared_ptr<AnimationClip> clip;
  // Plays the default clip each time the component becomes active.
  bool playAutomatically = true;
  // Advance by unscaled time, so a menu keeps moving while the game is paused.
  bool useUnscaledTime = false;

  // Adds a clip under its own name or `name` and returns its state. A clip already under that
  // name is replaced and its state starts afresh (stopped, the new clip's wrap mode). Null, with
  // an error, for a null clip.
  AnimationState* AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;
  size_t clipCount() const { return states_.size(); }

  // Stops the other clips on its layer and plays this one at full weight (see the Play rule
  // above). False, with a warning, for an unknown name.
  bool Play(std::string_view name);
  bool Play();
  // Fades this clip in and the others on its layer out over `fadeLength` seconds of the time
  // this Animation runs on; faded-out clips stop. A clip already playing carries on from where it
  // is; one that is not starts by the Play rule.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  // Back to the start without changing whether it plays.
  void Rewind();
  void Rewind(std::string_view name);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Applies the playing clips at their current times now, without moving them or firing events.
  void Sample();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AnimationSystem;

  // An object a clip's path leads to, resolved lazily and again once gone.
  struct Target {
    std::string path;
    Handle<GameObject> object;
    bool warned = false;
    // Euler angles last written, so channels not animated keep their own values instead of a
    // decomposition of the rotation that may pick an equivalent triple.
    glm::vec3 eulerHint{0.0f};
    glm::quat hintRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasHint = false;
    glm::vec3 euler{0.0f};
    uint8_t eulerMask = 0;
  };
  // One animated property shared by every clip that drives it, with its blend this frame.
  struct Channel {
    CurveBinding binding;
    TransformProperty transformProperty = TransformProperty::PositionX;
    size_t target = 0;
    Handle<Component> component;
    Animatable* animatable = nullptr;
    bool warned = false;
    float layerSum = 0.0f;
    float layerValue = 0.0f;
    float value = 0.0f;
    float remaining = 1.0f;
    bool touched = false;
  };
  struct Contribution {
    AnimationState* state;
    float weight;
    size_t order;
  };

  void Advance(float dt);
  AnimationState* DefaultState();
  void StopLayer(int layer, const AnimationState* except);
  void MapChannels(AnimationState& state);
  size_t ChannelFor(const ClipCurve& curve);
  // Blends the contributions (layer by layer, highest first) and writes the results.
  void Apply(std::vector<Contribution>& contributions);
  GameObject* Resolve(Target& target);
  Animatable* ResolveAnimatable(Channel& channel, GameObject& object);
  glm::vec3 BaseEuler(Target& target, const GameObject& object) const;
  bool ReadCurrent(Channel& channel, float& out);
  void Write(Channel& channel, float value);

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Channel> channels_;
  std::vector<Target> targets_;
  std::vector<Contribution> scratch_;
  bool registered_ = false;
};

}  // namespace zr
