/*
 * Reads the tuning file into a TuningData, field by field, checking how the positions relate as it
 * goes. Problems collect in the DataFile, so nothing stops early and the single test at the end
 * picks the result.
 */
#include "cars/tuning_data.h"

#include "cars/data_limits.h"

namespace zr {
namespace {

// Position is the upgrade kind: LoadTuning stores the value read under name k in
// upgradeScoreGain[k], so reordering these names would swap gains between kinds.
constexpr std::array<const char*, kUpgradeKinds> kGainNames = {"TireUpgrade",   "NitroUpgrade", "ExhaustUpgrade",
                                                               "EngineUpgrade", "GearUpgrade",  "BodyUpgrade",
                                                               "TurboUpgrade"};
constexpr float kFar = 100000.0f;

}  // namespace

DataResult<TuningData> LoadTuning(const std::string& path) {
  DataFile file(path);
  DataNode root = file.Root();
  TuningData t;

  const DataNode strip = root.Field("strip");
  StripData& s = t.strip;
  s.startZ = strip.Field("startZ").Float(-kFar, kFar);
  const DataNode finish = strip.Field("finishZ");
  s.finishZ = finish.Float(-kFar, kFar);
  // valid() comes first because a failed read yields a neutral value, not a position worth
  // comparing. With startZ 0, a finishZ of 0 is refused.
  if (finish.valid() && s.finishZ <= s.startZ) finish.Fail("must lie beyond startZ");
  const DataNode camera = strip.Field("finishCameraZ");
  s.finishCameraZ = camera.Float(-kFar, kFar);
  // Both ends are excluded: between 0 and 400, 370 passes and 400 fails.
  if (camera.valid() && (s.finishCameraZ <= s.startZ || s.finishCameraZ >= s.finishZ))
    camera.Fail("must lie between startZ and finishZ");
  s.runout = strip.Field("runout").Float(1.0f, kFar);
  s.playerLaneX = strip.Field("playerLaneX").Float(-kFar, kFar);
  const DataNode lane = strip.Field("opponentLaneX");
  s.opponentLaneX = lane.Float(-kFar, kFar);
  if (lane.valid() && s.opponentLaneX == s.playerLaneX) lane.Fail("must differ from playerLaneX");

  const DataNode gains = root.Field("upgradeScoreGain");
  for (int k = 0; k < kUpgradeKinds; ++k) t.upgradeScoreGain[k] = gains.Field(kGainNames[k]).Int(0, kMaxDataAmount);

  if (!file.ok()) return DataResult<TuningData>::Fail(file.error());
  return DataResult<TuningData>::Ok(t);
}

}  // namespace zr
