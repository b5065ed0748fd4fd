/*
 * Drives the meter's throttle flags from the pedal button and plays the car's CarStart clip
 * forward on a press and backward on a release. Awake connects the button; Start looks up the
 * player's controller and runs a blip that holds the throttle for kBlipSeconds. Presses and
 * releases change the meter only until it reports launched, but the clip plays either way.
 */
#include "race/start/gas_pedal.h"

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "race/cars/drag_car_controller.h"
#include "race/meter/meter_script.h"

namespace zr {
namespace {

// Also hands the Animation back through anim. A non-null result means anim is set, so callers need
// to test only the state.
AnimationState* CarStart(ZR_DragCarController* car, Animation*& anim) {
  anim = car && car->Anim ? car->Anim->GetComponent<Animation>() : nullptr;
  return anim ? anim->GetState("CarStart") : nullptr;
}

}  // namespace

void GasPedal::Awake() {
  On("NoPress", [this] { NoPress(); });
  UIButton* button = GetComponent<UIButton>();
  if (!button) button = gameObject().GetComponentInChildren<UIButton>(true);
  if (!button) {
    Log::Warn("GasPedal on '", gameObject().name(), "' has no button to listen to");
    return;
  }
  button->onPress += [self = handle<GasPedal>()] {
    if (GasPedal* p = self.get()) p->OnPressed();
  };
  button->onRelease += [self = handle<GasPedal>()] {
    if (GasPedal* p = self.get()) p->OnReleased();
  };
}

void GasPedal::Start() {
  // The preset Player stays when no tagged car with a controller is found.
  if (GameObject* car = engine().FindWithTag("Player"))
    if (auto* controller = car->GetComponent<ZR_DragCarController>()) Player = controller;
  StartRoutine(Blip());
}

Routine GasPedal::Blip() {
  if (!myMeter) co_return;
  myMeter->padelShift = true;
  myMeter->isAccel = true;
  co_await WaitForSeconds(kBlipSeconds);
  myMeter->padelShift = false;
  myMeter->isAccel = false;
  myMeter->isTriggered = false;
}

// Once the start is given the pedal is done: its panel plays out, and a finger still on it
// must not take the throttle away from the running meter when it lifts.
void GasPedal::OnPressed() {
  once = true;
  if (myMeter && !myMeter->launched) {
    myMeter->padelShift = true;
    myMeter->isAccel = true;
  }
  Animation* anim = nullptr;
  if (AnimationState* body = CarStart(Player, anim)) {
    body->speed = 3.0f;
    body->SetNormalizedTime(body->time);
    anim->Play("CarStart");
  }
}

void GasPedal::OnReleased() {
  if (myMeter && !myMeter->launched) {
    myMeter->isTriggered = false;
    myMeter->padelShift = false;
    myMeter->isAccel = false;
  }
  Animation* anim = nullptr;
  if (AnimationState* body = CarStart(Player, anim)) {
    // Playing at a negative speed has to begin at the clip's end, since from time 0 there would be
    // nothing to run back through.
    body->SetNormalizedTime(1.0f);
    body->speed = -3.0f;
    anim->Play("CarStart");
  }
}

void GasPedal::NoPress() { pressing = false; }

}  // namespace zr
