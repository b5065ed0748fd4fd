// The nitrous button: fires the car's boost once per race and drains its own gauge and label.
#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace zr {

class CarActivator;
class GameObject;
class MeterScript;
class Transform;
class UILabel;
class UISprite;
class ZR_DragCarController;

class ZR_NosButton : public Component {
 private:
  bool Clicked = false;

 public:
  ZR_DragCarController* Player = nullptr;

 private:
  float nosLevel = 0.0f;

 public:
  UISprite* Fillbar = nullptr;
  GameObject* Rays = nullptr;
  float FillSpeed = 0.0f;
  bool StartNos = false;
  Transform* Needle = nullptr;
  float NeedleRotation = 0.0f;  // degrees
  float needleSpeed = 0.0f;     // degrees per second
  float fill_diff = 100.0f;     // gauge fill per degree
  MeterScript* myMeter = nullptr;
  AudioClipPtr NosAudio;
  UILabel* NosAmount = nullptr;
  CarActivator* PlayerActivator = nullptr;

  // What a tap does (the button's click handler).
  void OnNosClicked();
  // Shows the amount followed by " %"; also invoked by name ("SetNosLabel"), where no value reads as 0.
  void SetNosLabel(int amount);

 protected:
  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void ShowPercent(int amount);
};

}  // namespace zr
