// The words the "why" sentences are made of. The game fills them from its texts; each "{}" takes
// a value in turn (an ordinal, seconds to two decimals, a count), so no text is ever a format
// string.
#pragma once
#include <string>

namespace zr::analysis {

struct WhyTexts {
  std::string yourLaunch, yourShift, yourNitrous;  // yourShift: "{}" the ordinal
  std::string wasPerfect, wasEarly, wasLate, missedZones, notFired;
  std::string by, cost, won, noCost;  // "{}" seconds
  std::string rivalToWin, youToWin, rivalLaunch, rivalShifts;  // rivalShifts: three "{}"
  std::string allPerfect, linkRival;
  std::string perfectly, early, late, flat;
};

}  // namespace zr::analysis
