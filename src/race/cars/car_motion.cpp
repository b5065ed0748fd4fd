/*
 * Moves a race car by reading and writing the fields of the class that derives from it.
 * TakeTrackLength has to come before FillProgress, which divides by its result; a rolling car then
 * uses Grow and Advance, and a finished one Brake, which advances by itself. The current gear's
 * table entry serves twice, as the ceiling in Grow and as a factor in Advance. changingGear is the
 * shared gate: while it is set, the speed value neither grows nor brakes.
 */
#include "race/cars/car_motion.h"

#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_sprite.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"

namespace zr {
namespace {

constexpr const char* kWheelClip = "WheelRotate";
constexpr float kShiftWheelSpeed = 8.0f;
constexpr float kShiftClipSpeed = 4.5f;
constexpr float kStopSpeed = 0.2f;
constexpr float kWheelBrake = 3.5f;
constexpr float kWheelsTurn = 0.01f;
constexpr float kWheelCrawl = 0.03f;

Animation* AnimationOf(GameObject* o) { return o ? o->GetComponent<Animation>() : nullptr; }

void SetWheelClips(const std::vector<GameObject*>& wheels, float speed) {
  for (GameObject* wheel : wheels) {
    Animation* anim = AnimationOf(wheel);
    if (AnimationState* state = anim ? anim->GetState(kWheelClip) : nullptr) state->speed = speed;
  }
}

void StopWheels(const std::vector<GameObject*>& wheels) {
  for (GameObject* wheel : wheels)
    if (Animation* anim = AnimationOf(wheel)) anim->Stop(kWheelClip);
}

}  // namespace

template <class Car>
void CarMotion<Car>::StartRolling() {
  Car& c = car();
  c.move = true;
  SetWheelClips(c.Wheeles, c.wheelSpeed);
  for (GameObject* wheel : c.Wheeles)
    if (Animation* anim = AnimationOf(wheel)) anim->Play(kWheelClip);
}

template <class Car>
void CarMotion<Car>::NextGear(float rate) {
  ++car().currentgear;
  car().RMP_Multiplier = rate;
}

template <class Car>
void CarMotion<Car>::BeginGearChange() {
  Car& c = car();
  c.changingGear = true;
  // Just the field changes here; StartRolling and Brake are what pass it on to the clips.
  c.wheelSpeed = kShiftWheelSpeed;
  // The launch reaches first gear from neutral: no shift of the body.
  if (c.currentgear > 1) PlayBody("CarShift", kShiftClipSpeed);
}

template <class Car>
void CarMotion<Car>::TakeTrackLength() {
  Car& c = car();
  if (c.DistanceCheck) return;
  c.totalDistance = c.FinisObj ? glm::distance(c.transform().position(), c.FinisObj->position()) : 0.0f;
  // Set even without a finish object, so the length then stays 0 and is not taken again.
  c.DistanceCheck = true;
}

template <class Car>
void CarMotion<Car>::Brake(float dt, WheelStop wheels) {
  Car& c = car();
  // A gear change still open at the finish holds off the slowing, but the car goes on advancing.
  if (c.currentSpeed > kStopSpeed && !c.changingGear) c.currentSpeed -= c.BrakePower * dt;
  Advance(dt);
  if (c.wheelSpeed > kWheelsTurn) {
    SetWheelSpeed(c.wheelSpeed - kWheelBrake * dt);
    if (wheels == WheelStop::AtCrawl && c.wheelSpeed < kWheelCrawl) StopWheels(c.Wheeles);
  }
  if (c.currentSpeed < kStopSpeed) {
    StopWheels(c.Wheeles);
    // With `move` off, the opponent's fixed step returns before it gets here again.
    c.move = false;
  }
}

template <class Car>
void CarMotion<Car>::FillProgress() {
  Car& c = car();
  if (!c.FinisObj) return;
  c.distance = glm::distance(c.transform().position(), c.FinisObj->position());
  // A car placed on the finish has nothing ahead of it.
  c.distancePercentage = c.totalDistance > 0.0f ? c.distance / c.totalDistance * 100.0f : 0.0f;
  // The percentage is what is left, so the bar takes the rest: 100 of 400 units to go is 25%, a
  // fill of 0.75.
  if (c.PosFill) c.PosFill->SetFillAmount((100.0f - c.distancePercentage) / 100.0f);
}

template <class Car>
void CarMotion<Car>::Grow(float dt, float boost) {
  Car& c = car();
  // The test comes before the addition, so one step can pass the top: at rate 8, a 0.02 s step
  // takes 19.9 to 20.06 under a top of 20, and growth then ends.
  if (c.currentSpeed < static_cast<float>(CurrentGearSpeed()) && !c.changingGear)
    c.currentSpeed += c.RMP_Multiplier * dt * boost;
}

template <class Car>
void CarMotion<Car>::Advance(float dt) {
  Car& c = car();
  // With a gear top of 20, a speed value of 10 and a 0.02 s step, the car moves 0.4 units. The
  // same speed value therefore carries it further in a higher-rated gear.
  const float step = dt * static_cast<float>(CurrentGearSpeed()) * c.currentSpeed / 10.0f;
  c.transform().Translate(c.transform().forward() * step, true);
}

template <class Car>
void CarMotion<Car>::PlayBody(const char* clip, float speed) {
  Animation* anim = AnimationOf(car().Anim);
  AnimationState* state = anim ? anim->GetState(clip) : nullptr;
  if (!state) return;
  state->speed = speed;
  anim->Play(clip);
}

template <class Car>
int CarMotion<Car>::CurrentGearSpeed() {
  Car& c = car();
  const int count = static_cast<int>(c.GearSpeed.size());
  const int gear = c.currentgear;
  if (gear >= 1 && gear <= count) return c.GearSpeed[static_cast<size_t>(gear - 1)];
  // Grow and Advance both ask in every step, so without this flag the log would fill up.
  if (!warnedGear_) {
    Log::Warn("race car '", c.gameObject().name(), "': gear ", gear, " is outside its ", count, " gear speeds; ",
              count > 0 && gear > count ? "using the top gear" : "standing still");
    warnedGear_ = true;
  }
  return count > 0 && gear > count ? c.GearSpeed.back() : 0;
}

template <class Car>
void CarMotion<Car>::SetWheelSpeed(float speed) {
  car().wheelSpeed = speed;
  SetWheelClips(car().Wheeles, speed);
}

// The member bodies are in this source file, so another car type needs its own line here to link.
template class CarMotion<ZR_DragCarController>;
template class CarMotion<ZR_DragAIController>;

}  // namespace zr
