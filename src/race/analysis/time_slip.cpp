/*
 * Turns the recorded samples of both cars into beam times, trap speeds and a winning margin.
 * MeasureSlip has MeasureLane ask TimeAt when each distance was reached, and TrapSpeed divides the
 * trap's length by the gap between two such times. DistanceAt looks up the other way, to place the
 * loser at the winner's finish. Both lookups scan forward and need samples in time order. A mark
 * the car never reached leaves just its own figures empty.
 */
#include "race/analysis/time_slip.h"

#include <algorithm>

namespace zr::analysis {
namespace {
constexpr float kRestFill = 0.25f;  // the rev meter's rest
}  // namespace

std::optional<double> TimeAt(const std::vector<CarSample>& s, double metres) {
  for (size_t i = 1; i < s.size(); ++i) {
    const double d0 = s[i - 1].distance, d1 = s[i].distance;
    // Past this test d1 has reached the mark and, after the next one, d0 has not, so d1 - d0 is
    // above zero. From 18 m at 2.0 s to 20 m at 2.1 s, 18.5 m gives share 0.25 and 2.025 s.
    if (d1 < metres) continue;
    if (d0 >= metres) return s[i - 1].t;
    const double share = (metres - d0) / (d1 - d0);
    return s[i - 1].t + share * (static_cast<double>(s[i].t) - s[i - 1].t);
  }
  // A lone sample never enters the loop, so it is answered here.
  if (!s.empty() && s.front().distance >= metres) return s.front().t;
  return std::nullopt;
}

double DistanceAt(const std::vector<CarSample>& s, double t) {
  if (s.empty()) return 0.0;
  if (t <= s.front().t) return s.front().distance;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i].t < t) continue;
    const double share = (t - s[i - 1].t) / (static_cast<double>(s[i].t) - s[i - 1].t);
    return s[i - 1].distance + share * (static_cast<double>(s[i].distance) - s[i - 1].distance);
  }
  return s.back().distance;
}

std::optional<double> TrapSpeed(const std::vector<CarSample>& s, double endFeet) {
  const auto open = TimeAt(s, units::FeetToMetres(endFeet - kTrapFeet));
  const auto close = TimeAt(s, units::FeetToMetres(endFeet));
  if (!open || !close || *close <= *open) return std::nullopt;
  return units::FeetToMetres(kTrapFeet) / (*close - *open);
}

float RpmOfFill(float fill) {
  // Fill 0.625 gives share 0.5, midway between idle and redline; fills under the rest clamp to
  // idle.
  const float share = std::clamp((fill - kRestFill) / (1.0f - kRestFill), 0.0f, 1.0f);
  return kIdleRpm + (kRedlineRpm - kIdleRpm) * share;
}

LaneSlip MeasureLane(const std::vector<CarSample>& s, double finishMetres) {
  LaneSlip lane;
  lane.t60 = TimeAt(s, units::FeetToMetres(kBeam60));
  lane.t330 = TimeAt(s, units::FeetToMetres(kBeam330));
  lane.t660 = TimeAt(s, units::FeetToMetres(kBeam660));
  lane.t1000 = TimeAt(s, units::FeetToMetres(kBeam1000));
  lane.t1320 = TimeAt(s, units::FeetToMetres(kBeam1320));
  lane.mps660 = TrapSpeed(s, kBeam660);
  lane.mps1320 = TrapSpeed(s, kBeam1320);
  lane.finish = TimeAt(s, finishMetres);
  return lane;
}

TimeSlip MeasureSlip(const RaceSetup& setup, const DecisionScript& script, const RunTrace& trace) {
  TimeSlip slip;
  slip.player = MeasureLane(trace.player, setup.player.finishDistance);
  slip.rival = MeasureLane(trace.rival, setup.rival.car.finishDistance);
  slip.player.launch = script.launch;
  slip.player.launchRpm = RpmOfFill(script.launchFill);
  slip.rival.launch = setup.rival.launch;
  slip.rival.launchRpm = kRedlineRpm;  // the opponent has no pedal: it launches on the limiter
  const auto& p = slip.player.finish;
  const auto& r = slip.rival.finish;
  if (p && r) {
    slip.marginSeconds = *r - *p;
    // A dead heat counts as the player's win, with a margin of 0 s.
    const bool playerFirst = *p <= *r;
    const auto& loser = playerFirst ? trace.rival : trace.player;
    const CarSetup& loserCar = playerFirst ? setup.rival.car : setup.player;
    const double shortBy = loserCar.finishDistance - DistanceAt(loser, playerFirst ? *p : *r);
    slip.marginMetres = playerFirst ? shortBy : -shortBy;
    if (loserCar.length > 0.0f) slip.marginCarLengths = *slip.marginMetres / loserCar.length;
  }
  return slip;
}

}  // namespace zr::analysis
