// The time slip: drag-strip figures measured on a car's own per-step motion. Every beam time is
// interpolated between the two fixed steps that straddle the beam. SI inside; the unit helpers
// turn figures into what the player reads.
#pragma once
#include <optional>
#include <vector>

#include "profile/units.h"
#include "race/analysis/race_run.h"

namespace zr::analysis {

namespace units = zr::units;

// The beams, in feet from the start line.
constexpr double kBeam60 = 60.0, kBeam330 = 330.0, kBeam660 = 660.0, kBeam1000 = 1000.0, kBeam1320 = 1320.0;
// Speed traps end at a beam and open this far before it.
constexpr double kTrapFeet = 66.0;

// When the car's distance first reached `metres` (interpolated), or none when it never did.
std::optional<double> TimeAt(const std::vector<CarSample>& samples, double metres);
// Where the car stood at time `t` (interpolated; clamped to the samples).
double DistanceAt(const std::vector<CarSample>& samples, double t);
// Average speed (m/s) over the `kTrapFeet` before `endFeet`.
std::optional<double> TrapSpeed(const std::vector<CarSample>& samples, double endFeet);

struct LaneSlip {
  float launchRpm = 0.0f;
  Judgement launch = Judgement::None;
  std::optional<double> t60, t330, t660, t1000, t1320;  // seconds
  std::optional<double> mps660, mps1320;                // trap speeds, m/s
  std::optional<double> finish;                         // at the strip's end
};

struct TimeSlip {
  LaneSlip player, rival;
  // Positive when the player won: seconds between the two finishes, and the loser's distance
  // short of the finish when the winner crossed (metres and the loser's car lengths).
  std::optional<double> marginSeconds, marginMetres, marginCarLengths;
};

LaneSlip MeasureLane(const std::vector<CarSample>& samples, double finishMetres);
TimeSlip MeasureSlip(const RaceSetup& setup, const DecisionScript& script, const RunTrace& trace);

// The rev meter's fill as dial revs (the dial's rest is idle, its top the redline).
float RpmOfFill(float fill);

}  // namespace zr::analysis
