#include "drag_run.h"

#include <algorithm>

namespace zr::test {
namespace {

constexpr double kStep = 0.02;       // the fixed physics step
constexpr double kGearPause = 0.8;   // no speed growth while a gear change runs
constexpr double kFillPerDegree = 0.003475;
constexpr double kRestFill = 0.25;
constexpr double kLimiterFill = 0.78;

double Fill(double angle) { return kRestFill + kFillPerDegree * angle; }
double Angle(double fill) { return (fill - kRestFill) / kFillPerDegree; }

// Where a driver of each kind holds the needle before the start and where he taps after it:
// inside the early, perfect and late zones of the meter.
double LaunchFill(Shift s) { return s == Shift::Early ? 0.525 : s == Shift::Perfect ? 0.555 : 0.72; }
double TapFill(Shift s) { return s == Shift::Early ? 0.68 : s == Shift::Perfect ? 0.715 : 0.75; }

float Rate(const CarTuning& car, Shift s) {
  return s == Shift::Early ? car.Early_multiplier : s == Shift::Perfect ? car.Perfect_multiplier : car.late_multiplier;
}

}  // namespace

double RunTime(const CarTuning& car, float distance, Driver driver) {
  // The launch judgement starts a gear change; the needle then drops at 180 degrees per second for
  // a short or long first phase plus two flicker phases, and climbs at 45 in first gear.
  double angle = Angle(LaunchFill(driver.launch));
  double needleDrop = (Fill(angle) < 0.65 ? 0.1 : 0.25) + 0.2;
  double dropSpeed = 180.0;
  double climbSpeed = 45.0;
  int gear = 1;
  float rate = Rate(car, driver.launch);
  double pause = kGearPause;
  double speed = 0.0;
  double covered = 0.0;
  for (double t = kStep; t < 60.0; t += kStep) {
    if (needleDrop > 0.0) {
      angle = std::max(0.0, angle - dropSpeed * kStep);
      needleDrop -= kStep;
    } else {
      angle = std::min(Angle(kLimiterFill), angle + climbSpeed * kStep);
    }
    if (needleDrop <= 0.0 && gear < kGears && Fill(angle) >= TapFill(driver.gears)) {
      // A later gear change drops the needle at 150 for a mid-length phase (0.27 s) and two flickers.
      ++gear;
      rate = Rate(car, driver.gears);
      pause = kGearPause;
      needleDrop = 0.27 + 0.1;
      dropSpeed = 150.0;
      climbSpeed = car.MeterUp;
    }
    const int top = car.GearSpeed[gear - 1];
    if (speed < top && pause <= 0.0) speed += rate * kStep;
    pause -= kStep;
    covered += kStep * top * speed / 10.0;
    if (covered >= distance) return t;
  }
  return 60.0;
}

double StoppingDistance(const CarTuning& car) {
  const int top = car.GearSpeed[kGears - 1];
  double speed = top;
  double covered = kGearPause * top * speed / 10.0;
  while (speed >= 0.2) {
    speed -= car.BrakePower * kStep;
    covered += kStep * top * std::max(speed, 0.0) / 10.0;
  }
  return covered;
}

}  // namespace zr::test
