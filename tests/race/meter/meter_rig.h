// A rev meter as the race screen has it: dial fill, needle, gear label, the three messages, glows,
// lamps, zone marks, a shift button on a canvas, a camera target to jolt, and the real player car.
#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "race/cars/drag_car_controller.h"
#include "race/meter/gear_effect.h"
#include "race/meter/meter_script.h"
#include "race/meter/shift_gear.h"

namespace zr::test {

// The meter judges a launch or a shift by the colour of the dial fill, so these colours have to
// differ from each other by more than its matching tolerance.
inline const glm::vec4 kEarly{1.0f, 0.6f, 0.0f, 1.0f};
inline const glm::vec4 kPerfect{0.0f, 1.0f, 0.2f, 1.0f};
inline const glm::vec4 kLate{1.0f, 0.0f, 0.1f, 1.0f};
// A launch while the fill still has this colour gets no judgement at all, which is how the tests
// tell an untouched pedal from an early start.
inline const glm::vec4 kSceneFill{1.0f, 1.0f, 1.0f, 1.0f};  // none of the zone colours

// Plain pointers to objects owned by the scene the rig was built in, valid only as long as that
// scene is. Where three things stand together, index 0 is early, 1 is perfect and 2 is late.
struct MeterRig {
  MeterScript* meter = nullptr;
  UISprite* fill = nullptr;
  GameObject* needle = nullptr;
  UILabel* gearLabel = nullptr;
  std::array<GameObject*, 3> shiftUI{};
  UISprite* topGlow = nullptr;
  UISprite* centerGlow = nullptr;
  UISprite* glowLine = nullptr;
  GameObject* lamp = nullptr;
  std::array<UISprite*, 3> dots{};
  GameObject* launchZone = nullptr;
  GameObject* endZone = nullptr;
  GameObject* gearButton = nullptr;
  UIButton* button = nullptr;
  ZR_ShiftGear* shift = nullptr;
  GearEffect* effect = nullptr;
  Animation* camTargetAnim = nullptr;
  ZR_DragCarController* car = nullptr;

  float Fill() const { return fill->fillAmount(); }
  bool Shown(int message) const { return shiftUI[static_cast<size_t>(message)]->activeSelf(); }
  // Which judgement the car last received, by the growth rate it took.
  float CarRate() const { return car->RMP_Multiplier; }
};

// Builds the rig into `s` (inside a scene builder or a Spawn).
inline MeterRig BuildMeterRig(Scene& s) {
  MeterRig r;
  GameObject& carObj = s.CreateObject("PlayerCar");
  // No field set below links the meter to the car, so the tag is the only mark the rig gives it.
  carObj.SetTag("Player");
  r.car = &carObj.AddComponent<ZR_DragCarController>();
  // Tests count on these two numbers: the needle climbs at 130 degrees a second before the start,
  // and the meter speed returns to 70 after a gear change.
  r.car->MaxSpeed = 130;
  r.car->MeterUp = 70;
  r.car->GearSpeed = {10, 20, 30, 40, 50};
  r.car->Nos_Multiplier = {1.5f};

  GameObject& canvas = s.CreateObject("Canvas");
  canvas.AddComponent<UICanvas>();

  GameObject& meterObj = s.CreateObject("Meter", &canvas);
  r.meter = &meterObj.AddComponent<MeterScript>();
  // Sprites start active unless told otherwise, while plain objects start inactive. The glows
  // therefore pass false, and the needle and the launch zone pass true.
  auto sprite = [&](const char* name, bool active = true) {
    GameObject& o = s.CreateObject(name, &meterObj);
    o.SetActive(active);
    return &o.AddComponent<UISprite>(name);
  };
  auto object = [&](const char* name, bool active = false) {
    GameObject& o = s.CreateObject(name, &meterObj);
    o.SetActive(active);
    return &o;
  };
  r.fill = sprite("GasFill");
  r.fill->color = kSceneFill;
  // Fill and needle start at rest, so a launch without revving begins from the bottom of the dial.
  r.fill->SetFillAmount(MeterScript::kRestFill);
  r.needle = object("Needle", true);
  GameObject& label = s.CreateObject("GearLabel", &meterObj);
  r.gearLabel = &label.AddComponent<UILabel>("N");
  r.shiftUI = {object("EarlyShift"), object("PerfectShift"), object("LateShift")};
  r.topGlow = sprite("Top_Glow", false);
  r.centerGlow = sprite("Center_Glow", false);
  r.glowLine = sprite("Glow_Line", false);
  r.lamp = object("HandbrakeGlow");
  r.dots = {sprite("Dot1"), sprite("Dot2"), sprite("Dot3")};
  // Only the launch marks show at first; the launch swaps them for the end marks.
  r.launchZone = object("Launch_Zone", true);
  r.endZone = object("End_Zone");

  r.gearButton = &s.CreateObject("GearButton", &canvas);
  r.gearButton->AddComponent<UIRect>().Place({0.5f, 0.5f}, {300.0f, 0.0f}, {200.0f, 100.0f});
  r.button = &r.gearButton->AddComponent<UIButton>("Shift");
  r.shift = &r.gearButton->AddComponent<ZR_ShiftGear>();
  r.effect = &r.gearButton->AddComponent<GearEffect>();

  GameObject& camTarget = s.CreateObject("CamTarget");
  r.camTargetAnim = &camTarget.AddComponent<Animation>();
  // Keeps the jolt from playing as soon as the scene starts, so it runs only when something asks
  // for it.
  r.camTargetAnim->playAutomatically = false;
  r.camTargetAnim->AddClip(AnimationClip::Create("GearJolt", 0.1f));

  MeterScript& m = *r.meter;
  m.GasFill = r.fill;
  m.Needle = &r.needle->transform();
  m.GearLabel = r.gearLabel;
  // The order has to match the zone numbers and the messages of ShiftUI: a fill painted with entry
  // 1 is judged perfect and shows message 1.
  m.FillColors = {kEarly, kPerfect, kLate};
  m.ShiftUI = r.shiftUI;
  m.GearButton = r.gearButton;
  m.Launch_Zone = r.launchZone;
  m.End_Zone = r.endZone;
  m.Top_Glow = r.topGlow;
  m.Center_Glow = r.centerGlow;
  m.Glow_Line = r.glowLine;
  m.HandbrakeGlow = r.lamp;
  m.Dots = r.dots;

  // The shift button begins in gear 1, although the label above still reads "N" until the launch.
  // Its five gears match the five entries of GearSpeed.
  r.shift->currentGear = 1;
  r.shift->myMeter = r.meter;
  r.shift->shiftDelay = 0.5f;
  r.shift->MaxGears = 5;
  r.effect->CamTarget = &camTarget.transform();
  r.effect->anims = {"GearJolt"};
  return r;
}

}  // namespace zr::test
