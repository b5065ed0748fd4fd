/*
 * Turns text lookups into the plain structs of words that the time slip uses. SlipWordsOf fills
 * the row captions, units, judgements and chart captions, and calls WhyTextsOf for the phrases of
 * the why lines. Both hold every string for both unit systems or outcomes up front, so choosing
 * between them needs no further lookup.
 */
#include "scenes/race/slip_texts.h"

#include "content/texts.h"

namespace zr::racescene {

analysis::WhyTexts WhyTextsOf(const Texts& t) {
  // Puts the section prefix before a short key: "by" is looked up as "slip.why.by".
  auto w = [&](const char* key) { return t.Get(std::string("slip.why.") + key); };
  analysis::WhyTexts out;
  out.yourLaunch = w("your_launch");
  out.yourShift = w("your_shift");
  out.yourNitrous = w("your_nitrous");
  out.wasPerfect = w("was_perfect");
  out.wasEarly = w("was_early");
  out.wasLate = w("was_late");
  out.missedZones = w("missed_zones");
  out.notFired = w("not_fired");
  out.by = w("by");
  out.cost = w("cost");
  out.won = w("won");
  out.noCost = w("no_cost");
  out.rivalToWin = w("rival_to_win");
  out.youToWin = w("you_to_win");
  out.rivalLaunch = w("rival_launch");
  out.rivalShifts = w("rival_shifts");
  out.allPerfect = w("all_perfect");
  out.linkRival = w("link_rival");
  out.perfectly = w("perfectly");
  out.early = w("early");
  out.late = w("late");
  out.flat = w("flat");
  return out;
}

SlipWords SlipWordsOf(const Texts& t) {
  auto s = [&](const std::string& key) { return t.Get("slip." + key); };
  SlipWords out;
  out.why = WhyTextsOf(t);
  static constexpr const char* kRows[] = {"launch", "60",      "330",  "660",    "mph660",
                                          "1000",   "1320",    "mph1320", "finish", "margin"};
  // Both row arrays are filled with the same index, so kRows needs an entry for each imperial row,
  // in table order.
  for (size_t i = 0; i < out.imperialRows.size(); ++i) {
    const std::string row = kRows[i];
    out.imperialRows[i] = s("row." + row);
    // The launch, finish and margin read the same in either unit.
    const bool shared = row == "launch" || row == "finish" || row == "margin";
    // For "60" the keys are slip.row.60 and slip.row.metric.60, while "launch" reuses
    // slip.row.launch and needs no metric text.
    out.metricRows[i] = shared ? out.imperialRows[i] : s("row.metric." + row);
  }
  out.none = s("none");
  out.seconds = s("unit.seconds");
  out.feet = s("unit.feet");
  out.metres = s("unit.metres");
  out.perfect = s("judgement.perfect");
  out.early = s("judgement.early");
  out.late = s("judgement.late");
  out.missed = s("judgement.none");
  out.speedImperial = s("chart.speed.imperial");
  out.speedMetric = s("chart.speed.metric");
  out.distanceImperial = s("chart.distance.imperial");
  out.distanceMetric = s("chart.distance.metric");
  out.openTab = s("tab");
  out.closeTab = s("tab.results");
  return out;
}

}  // namespace zr::racescene
