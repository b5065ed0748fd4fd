/*
 * Drives the rev meter and judges shifts by the colour on it. Each frame Update turns
 * RPMNeedleRotation, ApplyNeedle carries it to the needle and the fill, and PaintZone colours the
 * fill by zone; JudgeNow later reads that colour back. StarterLaunched switches from the start
 * limits to the race limits. Routines flip isAccel, changingGear and MeterSpeed over timed waits,
 * and Update acts on whatever they hold in that frame.
 */
#include "race/meter/meter_script.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/mission_manager.h"
#include "race/cars/drag_car_controller.h"

namespace zr {
namespace {

void Show(UISprite* s, bool shown) {
  if (s) s->gameObject().SetActive(shown);
}

void Tint(UISprite* s, const glm::vec4& c) {
  if (s) s->color = c;
}

}  // namespace

bool MeterScript::SameColor(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  // Compares the squared distance, so colours match within about 0.00001; one channel off by 0.001
  // gives 0.000001 and is no match.
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

// Returns 0 for early, 1 for perfect and 2 for late, the order of FillColors and ShiftUI. All
// limits are exclusive: a fill exactly on one gives -1, as does one below early.
int MeterScript::ZoneOf(float f, bool afterStart) {
  const float early = afterStart ? kRaceEarly : kStartEarly;
  const float perfect = afterStart ? kRacePerfect : kStartPerfect;
  const float late = afterStart ? kRaceLate : kStartLate;
  if (f > early && f < perfect) return 0;
  if (f > perfect && f < late) return 1;
  if (f > late) return 2;
  return -1;
}

void MeterScript::Awake() {
  flickers_.reserve(16);
  On("StarterLaunched", [this] { StarterLaunched(); });
  On("RaceEnd", [this] { RaceEnd(); });
  On("NOS_Effect", [this] { NOS_Effect(); });
}

void MeterScript::Start() {
  // ApplyNeedle drives only z, so the needle's other two angles are kept from here.
  if (Needle) needleEuler_ = Needle->localEulerAngles();
  GameObject* car = engine().FindWithTag("Player");
  Player = car ? car->GetComponent<ZR_DragCarController>() : nullptr;
  if (!Player) {
    Log::Warn("MeterScript: no player car tagged \"Player\"; shifts are judged but reach no car");
    return;
  }
  // The car's own figures replace the meter's defaults, which stay in use when no car is found.
  MeterUpSpeed = static_cast<float>(Player->MeterUp);
  MeterStartSpeed = static_cast<float>(Player->MaxSpeed);
}

void MeterScript::OnDisable() {
  // Routines end with the object; their ids mean nothing any more.
  flickers_.clear();
}

float MeterScript::Fill() const {
  // Without a fill sprite the same line that ApplyNeedle uses gives the value, so the needle still
  // obeys the limits.
  return GasFill ? GasFill->fillAmount() : kRestFill + fill_diff * RPMNeedleRotation;
}

void MeterScript::ApplyNeedle() {
  // The needle never sinks below its rest position.
  RPMNeedleRotation = std::max(RPMNeedleRotation, 0.0f);
  if (Needle) Needle->SetLocalEulerAngles({needleEuler_.x, needleEuler_.y, -RPMNeedleRotation});
  if (GasFill) GasFill->SetFillAmount(kRestFill + fill_diff * RPMNeedleRotation);
}

void MeterScript::Update() {
  if (currentGear == 5 && !gearsEnd) {
    Show(GearButton, false);
    gearsEnd = true;
  }

  const float dt = time().deltaTime;
  const float f = Fill();
  float step = 0.0f;  // degrees the needle turns this frame
  if (!launched) {
    if (isAccel && padelShift) {
      if (f < kStartStop) {
        // Past the limiter the needle still climbs until kStartStop, while the flickers cut the
        // gas for moments and let it fall back.
        if (f > kStartLimiter) {
          isTriggered = true;
          StartFlicker();
        }
        step = MeterStartSpeed * dt;
      }
    } else if (f > kRestFill) {
      isTriggered = false;
      step = -MeterDownSpeed * dt;
    }
  } else {
    // MeterSpeed serves both ways: it is the climb rate under gas and the fall rate otherwise.
    // While changingGear is set the needle falls even if isAccel is true.
    if (isAccel && !changingGear && !RaceEnded) {
      if (f < kRaceStop) {
        if (f > kRaceLate) {
          isTriggered = true;
          StartFlicker();
        }
        step = MeterSpeed * dt;
      }
    } else if (f > kRestFill) {
      step = -MeterSpeed * dt;
    }
  }
  if (step != 0.0f) {
    RPMNeedleRotation += step;
    ApplyNeedle();
  }

  // The fill is read again because the needle may have moved since `f` was taken.
  PaintZone(Fill());
}

void MeterScript::PaintZone(float f) {
  const int zone = ZoneOf(f, launched);
  if (zone < 0) {
    // Below the zones the fill keeps the colour it had on the way down.
    Show(Top_Glow, false);
    for (UISprite* d : Dots) Tint(d, FillColors[0]);
    return;
  }
  const glm::vec4& c = FillColors[static_cast<size_t>(zone)];
  Tint(GasFill, c);
  Tint(Top_Glow, c);
  for (UISprite* d : Dots) Tint(d, c);
  // The glow is switched on only in zone 0 and off only below the zones; in zones 1 and 2 it stays
  // as it was.
  if (zone == 0) Show(Top_Glow, true);
}

// ------------------------------------------------------------------ limiter flicker

void MeterScript::StartFlicker() {
  // Update calls this on every frame of gas past the limiter, so several flickers can overlap; the
  // token tells them apart.
  const uint64_t token = nextFlickerToken_++;
  flickers_.push_back({token, 0});
  const uint64_t id = StartRoutine(Triggered(token));
  // Found by token and not taken as the last entry, so nothing is written if Triggered has already
  // dropped it.
  for (Flicker& fl : flickers_)
    if (fl.token == token) fl.routine = id;
}

void MeterScript::ForgetFlicker(uint64_t token) {
  std::erase_if(flickers_, [token](const Flicker& fl) { return fl.token == token; });
}

void MeterScript::StopFlickers() {
  for (const Flicker& fl : flickers_)
    if (fl.routine != 0) StopRoutine(fl.routine);
  flickers_.clear();
}

Routine MeterScript::Triggered(uint64_t token) {
  if (!isTriggered || RaceEnded) {
    ForgetFlicker(token);
    co_return;
  }
  // The gas goes off after 0.02 s and comes back at 0.04 s.
  co_await WaitForSeconds(0.02);
  Show(HandbrakeGlow, true);
  isAccel = false;
  co_await WaitForSeconds(0.02);
  Show(HandbrakeGlow, false);
  isAccel = true;
  ForgetFlicker(token);
}

// ------------------------------------------------------------------ start, shifts

void MeterScript::StarterLaunched() {
  // Set before ShiftGears starts, because gear 1 selects its launch branch.
  currentGear = 1;
  padelShift = false;
  Show(Launch_Zone, false);
  Show(End_Zone, true);

  // A flicker still waiting would otherwise turn isAccel back on in the middle of the launch.
  StopFlickers();
  isTriggered = false;
  isAccel = false;
  launched = true;

  StartRoutine(CalculateStartShift());

  if (GearLabel) GearLabel->SetText("1");
  StartRoutine(ShiftGears());

  // Placed after the start's judgement has been started, since JudgeNow reads the fill's colour.
  Tint(GasFill, FillColors[0]);
}

void MeterScript::ShiftNow(int gear) {
  isAccel = false;
  StartRoutine(CalculateShift());
  currentGear = gear;
  ShiftUp = shiftDelay - 0.29f;
  if (GearLabel) GearLabel->SetText(std::to_string(gear));
  StartRoutine(ShiftGears());
}

// Scales the current rate only; the next assignment in ShiftGears replaces it.
void MeterScript::NOS_Effect() { MeterSpeed *= NosMultiplier; }

void MeterScript::RaceEnd() { StopFlickers(); }

Routine MeterScript::ShiftGears() {
  if (currentGear == 1) {
    changingGear = true;
    // A fill of 0.6 at launch waits 0.1 s, one of 0.7 waits 0.25 s.
    shiftDelay = Fill() < 0.65f ? 0.1f : 0.25f;
    MeterSpeed = 180.0f;
    Show(HandbrakeGlow, true);
    co_await WaitForSeconds(shiftDelay);
    isAccel = true;
    Show(HandbrakeGlow, false);
    co_await WaitForSeconds(0.1);
    isAccel = false;
    Show(HandbrakeGlow, true);
    co_await WaitForSeconds(0.1);
    Show(HandbrakeGlow, false);
    isAccel = true;
    MeterSpeed = 45.0f;
    changingGear = false;
    co_return;
  }
  changingGear = true;
  // The fall rate for the whole change: a 0.3 s pause plus two waits of 0.05 s drops the needle by
  // up to 60 degrees.
  MeterSpeed = 150.0f;
  // A replayed pause serves one shift and is then cleared, so the next shift without one draws at
  // random.
  shiftDelay = replayPause ? *replayPause : engine().random().Range(0.22f, 0.32f);
  replayPause.reset();
  Show(HandbrakeGlow, true);
  co_await WaitForSeconds(shiftDelay);
  isAccel = true;
  Show(HandbrakeGlow, false);
  co_await WaitForSeconds(0.05);
  isAccel = false;
  Show(HandbrakeGlow, true);
  co_await WaitForSeconds(0.05);
  Show(HandbrakeGlow, false);
  isAccel = true;
  shiftDelay = ShiftUp;
  MeterSpeed = MeterUpSpeed;
  changingGear = false;
}

// ------------------------------------------------------------------ judgements

int MeterScript::JudgeNow(bool start) {
  for (GameObject* ui : ShiftUI) Show(ui, false);
  if (!GasFill) return -1;
  glm::vec4 fill = GasFill->color;
  int match = -1;
  if (replayZone) {
    // A replayed zone outside 0 to 2 means no judgement. A valid one also supplies the colour, so
    // the glows match the replayed result and not the live fill.
    match = *replayZone >= 0 && *replayZone < 3 ? *replayZone : -1;
    replayZone.reset();
    if (match >= 0) fill = FillColors[static_cast<size_t>(match)];
  } else {
    for (int i = 0; i < 3 && match < 0; ++i)
      if (SameColor(fill, FillColors[static_cast<size_t>(i)])) match = i;
  }
  if (match < 0) return -1;

  Tint(Center_Glow, fill);
  Show(Center_Glow, true);
  Tint(Glow_Line, fill);
  Show(Glow_Line, true);
  Show(ShiftUI[static_cast<size_t>(match)], true);
  switch (match) {
    case 0:
      if (Player) Player->EarlyShift();
      break;
    case 1:
      if (Player) Player->PerfectShift();
      // Counted even when no car was found; `start` decides only which record the perfect result
      // goes to.
      if (start)
        MissionManager::isPerfectStart = true;
      else
        ++MissionManager::perfectShifts;
      break;
    default:
      if (Player) Player->LateShift();
      break;
  }
  return match;
}

Routine MeterScript::CalculateShift() {
  const int i = JudgeNow(false);
  // With no match nothing was shown, so there is nothing to hide later.
  if (i < 0) co_return;
  co_await WaitForSeconds(1.0);
  Show(ShiftUI[static_cast<size_t>(i)], false);
}

Routine MeterScript::CalculateStartShift() {
  const int i = JudgeNow(true);
  if (i < 0) co_return;
  co_await WaitForSeconds(1.5);
  Show(ShiftUI[static_cast<size_t>(i)], false);
}

}  // namespace zr
