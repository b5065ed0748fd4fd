// The motion model both race cars drive by, written once over the fields each car declares under
// the same names: the speed value grows at the last shift's rate up to the gear's top, the car
// advances by it every fixed step, the bar shows the share of the track covered, a gear change
// holds the growth for a moment, and after the finish the car brakes to a stop.
#pragma once

namespace zr {

// How a braking car's wheel clips end.
enum class WheelStop {
  WithTheCar,  // they turn until the car stops
  AtCrawl,     // they stop once they have slowed to a crawl, even while the car still rolls
};

// A race car derives from CarMotion<itself> (and befriends it when the fields are private).
template <class Car>
class CarMotion {
 protected:
  // How long a gear change holds the growth.
  static constexpr float kShiftPause = 0.8f;

  // The start: the car rolls and its wheels turn at its wheel speed.
  void StartRolling();
  // One shift, once the car has started its gear change: the next gear, growing at `rate`.
  void NextGear(float rate);
  // The opening of a gear change; the car clears `changingGear` kShiftPause later.
  void BeginGearChange();

  // First in every fixed step: the length of the track, taken once from where the car stands.
  void TakeTrackLength();
  // One braking step: slow down (not during a gear change), advance, slow the wheels, and stop
  // for good below the stopping speed.
  void Brake(float dt, WheelStop wheels);
  // The distance left, its share of the track and the progress bar.
  void FillProgress();
  // The speed value grows by the rate times `boost` until it reaches the gear's top; it is not
  // clipped to the top. Nothing grows during a gear change.
  void Grow(float dt, float boost);
  // Along the car's forward direction, by the speed value scaled by the gear's top.
  void Advance(float dt);

  // Plays `clip` of the body's animation at `speed`; nothing when it has no such clip.
  void PlayBody(const char* clip, float speed);

 private:
  Car& car() { return static_cast<Car&>(*this); }
  // The table entry of the current gear (gear g is entry g - 1). Past the table a car stays in
  // its top gear; below gear 1 it is not in gear (0). It warns the first time it asks outside.
  int CurrentGearSpeed();
  void SetWheelSpeed(float speed);

  bool warnedGear_ = false;
};

}  // namespace zr
