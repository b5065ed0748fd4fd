// Which reward a GetPrice counter shows, and which value a GetTime counter rolls to.
#pragma once

namespace zr {

enum class ScoreType { Vinyl = 0, RaceReward = 1, PerfectShift = 2, PerfectStart = 3, GoldReward = 4, OverAll = 5 };

enum class LabelTypes { Vinyl = 0, RaceReward = 1, PerfectShift = 2, PerfectStart = 3, Gold = 4, OverAll = 5, TimeDuraction = 6 };

}  // namespace zr
