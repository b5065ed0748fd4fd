// The race strip and the balance values shared by all cars, as data/tuning.json gives them.
#pragma once
#include <array>
#include <string>

#include "cars/car_catalog.h"
#include "cars/data_file.h"

namespace zr {

// The strip along +z: both cars start on startZ (car centres) in their own lanes.
struct StripData {
  float startZ = 0.0f;
  float finishZ = 400.0f;
  float finishCameraZ = 370.0f;  // where the finish camera takes over, short of the line
  float runout = 200.0f;         // road beyond the finish for braking to a stop
  float playerLaneX = -1.8f;
  float opponentLaneX = 1.8f;

  float Length() const { return finishZ - startZ; }
};

struct TuningData {
  StripData strip;
  // Base score gain of each upgrade kind, by UpgradeKind (the upgrade screen's TireUpgrade ...
  // TurboUpgrade); the screen derives the gain of each stage from it.
  std::array<int, kUpgradeKinds> upgradeScoreGain{};
};

DataResult<TuningData> LoadTuning(const std::string& path);

}  // namespace zr
