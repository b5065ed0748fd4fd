// A stand-alone run of one car down the strip by the race's motion model, with a scripted driver
// whose taps follow the rev needle: used to check the catalogue's balance without a race scene.
#pragma once
#include "cars/car_catalog.h"

namespace zr::test {

enum class Shift { Early, Perfect, Late };

struct Driver {
  Shift launch = Shift::Perfect;
  Shift gears = Shift::Perfect;  // the four shifts after the launch
};

// Seconds from the start signal until the car has covered `distance`; 60 when it never does.
double RunTime(const CarTuning& car, float distance, Driver driver);

// Distance the car covers after the finish: a gear change may still hold the speed for 0.8 s,
// then it brakes from its top-gear speed until the speed value drops below 0.2.
double StoppingDistance(const CarTuning& car);

}  // namespace zr::test
