// The player's rev meter: needle, zone-coloured fill, launch and shift judgements, the gear-change
// needle drop and the rev-limiter flicker.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class GameObject;
class Transform;
class UILabel;
class UISprite;
class ZR_DragCarController;
class ZR_NosButton;

class MeterScript : public Component {
 public:
  // Fill bounds of the dial, before and after the start.
  static constexpr float kRestFill = 0.25f;
  static constexpr float kStartLimiter = 0.705f;
  static constexpr float kStartStop = 0.74f;
  static constexpr float kRaceStop = 0.78f;
  static constexpr float kStartEarly = 0.513f, kStartPerfect = 0.535f, kStartLate = 0.574f;
  static constexpr float kRaceEarly = 0.662f, kRacePerfect = 0.704f, kRaceLate = 0.738f;

  bool isAccel = false;
  UISprite* GasFill = nullptr;
  Transform* Needle = nullptr;
  float RPMNeedleRotation = 0.0f;
  float MeterSpeed = 0.7f;

 private:
  float MeterStartSpeed = 130.0f;
  float MeterDownSpeed = 70.0f;

 public:
  float MeterUpSpeed = 70.0f;

 private:
  float ShiftUp = 0.0f;
  float shiftDown = 0.18f;

 public:
  bool launched = false;
  int currentGear = 0;
  float shiftDelay = 0.4f;
  bool isTriggered = false;
  UILabel* GearLabel = nullptr;
  bool changingGear = false;
  bool padelShift = false;

 private:
  ZR_DragCarController* Player = nullptr;

 public:
  // Early, perfect, late.
  std::array<glm::vec4, 3> FillColors{glm::vec4{1.0f, 0.7f, 0.0f, 1.0f}, glm::vec4{0.0f, 1.0f, 0.3f, 1.0f},
                                      glm::vec4{1.0f, 0.1f, 0.1f, 1.0f}};
  std::array<GameObject*, 3> ShiftUI{};
  float NosMultiplier = 0.5f;
  bool RaceEnded = false;

 private:
  bool gearsEnd = false;

 public:
  GameObject* GearButton = nullptr;
  GameObject* NOS_Button = nullptr;
  GameObject* Launch_Zone = nullptr;
  GameObject* End_Zone = nullptr;
  float fill_diff = 0.003475f;
  UISprite* Top_Glow = nullptr;
  UISprite* Center_Glow = nullptr;
  UISprite* Glow_Line = nullptr;
  GameObject* HandbrakeGlow = nullptr;
  std::array<UISprite*, 3> Dots{};
  ZR_NosButton* NosButton = nullptr;
  // A replay's next judgement (0 early, 1 perfect, 2 late, -1 none) and next shift pause, as its
  // race had them, in place of the dial's colour and a drawn pause; each is taken once.
  std::optional<int> replayZone;
  std::optional<float> replayPause;

  // The start: invoked by name ("StarterLaunched") when the countdown reaches zero.
  void StarterLaunched();
  void ShiftNow(int gear);
  void NOS_Effect();
  // Stops every running limiter flicker.
  void RaceEnd();

  // Two colours match when the squared differences of r, g, b and a sum below 1e-10.
  static bool SameColor(const glm::vec4& a, const glm::vec4& b);
  // 0 early, 1 perfect, 2 late, -1 outside every zone (a fill exactly on a bound is outside).
  static int ZoneOf(float fill, bool afterStart);

  int runningFlickers() const { return static_cast<int>(flickers_.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Flicker {
    uint64_t token;
    uint64_t routine;
  };

  Routine ShiftGears();
  Routine Triggered(uint64_t token);
  Routine CalculateShift();
  Routine CalculateStartShift();

  // Steps 1-3 of a judgement, at once; the index of the matching colour or -1.
  int JudgeNow(bool start);

  void StartFlicker();
  void StopFlickers();
  void ForgetFlicker(uint64_t token);
  void ApplyNeedle();
  void PaintZone(float fill);
  float Fill() const;

  std::vector<Flicker> flickers_;
  uint64_t nextFlickerToken_ = 1;
  glm::vec3 needleEuler_{0.0f};  // the needle's own x and y angles, kept as it turns
};

}  // namespace zr
