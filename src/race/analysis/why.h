// "Why you won or lost": each of the player's decisions re-run made perfectly, with every other
// decision and the opponent left as they were, and the opponent's side in plain words.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "race/analysis/race_run.h"
#include "race/analysis/race_simulator.h"
#include "race/analysis/why_texts.h"

namespace zr::analysis {

enum class DecisionKind { Launch, Shift, Nitrous };

struct WhyLine {
  DecisionKind kind = DecisionKind::Launch;
  int shift = 0;  // 1 for the first shift (into 2nd gear); Shift only
  Judgement judgement = Judgement::None;  // None for nitrous never fired
  // Seconds the decision was off its perfect moment (launch: none, it is the revs that count).
  double offBySeconds = 0.0;
  // Seconds it cost against the perfect decision at the finish; negative when it won time;
  // none when a run never reached the finish.
  std::optional<double> cost;
};

struct WhyReport {
  std::optional<double> finish;  // the player's, as raced
  std::vector<WhyLine> lines;    // launch, shifts in order, nitrous
  bool rivalSetToWin = false;
  Judgement rivalLaunch = Judgement::None;
  int rivalEarly = 0, rivalPerfect = 0, rivalLate = 0;
};

// How many frames after its gear change's start nitrous is best fired: as the change ends.
constexpr int kNitrousBestFrames = 48;
// Within this many frames of its best moment a nitrous counts as perfect.
constexpr int kNitrousTolerance = 6;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Every counterfactual for one race (one re-run per decision that was not perfect).
WhyReport ExplainRace(RaceSimulator& sim, const RaceSetup& setup, const DecisionScript& script);

// The sentence for one line ("Your 3rd shift was late by 0.21 s and cost 0.34 s").
std::string Sentence(const WhyLine& line, const WhyTexts& texts);
// The opponent's side ("the rival was set up to win this one; it launched perfectly and shifted
// 3 perfect, 1 early").
std::string RivalSentence(const WhyReport& why, const WhyTexts& texts);
// The costliest decision with the opponent's side: the summary's one line.
std::string Headline(const WhyReport& why, const WhyTexts& texts);

}  // namespace zr::analysis
