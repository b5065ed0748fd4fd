/*
 * Prices each of the player's decisions by racing again with that one made perfectly and comparing
 * finish times, then puts the result into words. ExplainRace first runs the race as played, since
 * each cost is measured against that finish, and starts every variant from a fresh copy of the
 * script so that changes never pile up. Sentence words one of its lines, Headline picks the
 * costliest, and RivalSentence words the tally of the opponent's shifts.
 */
#include "race/analysis/why.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "race/analysis/time_slip.h"
#include "race/analysis/why_texts.h"

namespace zr::analysis {
namespace {

std::optional<double> FinishOf(RaceSimulator& sim, const RaceSetup& setup, const DecisionScript& script) {
  return TimeAt(sim.Run(setup, script).player, setup.player.finishDistance);
}

std::optional<double> CostAgainst(const std::optional<double>& raced, const std::optional<double>& perfect) {
  if (!raced || !perfect) return std::nullopt;
  return *raced - *perfect;
}

// The frame, after its shift, at which the gear change nitrous follows is over.
int NitrousBest(const DecisionScript& script) {
  // A judged launch is a gear change too, so nitrous fired before any shift still waits for frame
  // 48; with neither a shift nor a judged launch ahead of it, frame 1 is best.
  const bool afterChange = script.nitrousAfterShift >= 0 || script.launch != Judgement::None;
  return afterChange ? kNitrousBestFrames : 1;
}

bool HasNitrous(const CarSetup& car) {
  const int n = static_cast<int>(car.Nos_Multiplier.size());
  // The range tests must stay ahead of the lookup, as && then keeps a level outside the table from
  // being read. A multiplier of 1 or less counts as no nitrous.
  return car.NosLevel > 0 && car.NosLevel < n && car.Nos_Multiplier[static_cast<size_t>(car.NosLevel)] > 1.0f;
}

// Each "{}" of `pattern` in turn takes the next value; spare ones stay empty.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    // On the last character compare sees just one character, which can't match, so a trailing "{"
    // is copied as text. Inserted values are not scanned again, so braces inside them stay.
    if (pattern.compare(i, 2, "{}") == 0) {
      if (next != values.end()) out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

std::string Ordinal(int n) {
  // The last two digits decide 11 to 13 first: 21 gives "21st", but 111 leaves 11 and gives
  // "111th".
  const int tens = n % 100;
  const char* suffix = (tens >= 11 && tens <= 13) ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
  return std::to_string(n) + suffix;
}

const std::string& Manner(Judgement j, const WhyTexts& t) {
  switch (j) {
    case Judgement::Perfect: return t.perfectly;
    case Judgement::Early: return t.early;
    case Judgement::Late: return t.late;
    case Judgement::None: break;
  }
  return t.flat;
}

}  // namespace

WhyReport ExplainRace(RaceSimulator& sim, const RaceSetup& setup, const DecisionScript& script) {
  WhyReport why;
  why.finish = FinishOf(sim, setup, script);

  WhyLine launch;
  launch.kind = DecisionKind::Launch;
  launch.judgement = script.launch;
  if (script.launch == Judgement::Perfect) {
    launch.cost = 0.0;
  } else {
    DecisionScript made = script;
    made.launch = Judgement::Perfect;
    launch.cost = CostAgainst(why.finish, FinishOf(sim, setup, made));
  }
  why.lines.push_back(launch);

  for (size_t i = 0; i < script.shifts.size(); ++i) {
    const ShiftDecision& s = script.shifts[i];
    WhyLine line;
    line.kind = DecisionKind::Shift;
    line.shift = static_cast<int>(i) + 1;
    line.judgement = s.judgement;
    if (s.judgement == Judgement::Perfect) {
      line.cost = 0.0;
    } else {
      // The nearer end of the perfect zone; later decisions keep their places after it.
      const int to = s.frames < s.perfectFrom ? s.perfectFrom : s.frames > s.perfectTo ? s.perfectTo : s.frames;
      // With a perfect zone of 60 to 66, a shift at frame 75 moves to 66 and was off by 9 frames,
      // 0.15 s. Frames already inside the zone stay put, and just the judgement changes.
      line.offBySeconds = std::abs(s.frames - to) * kFrameSeconds;
      DecisionScript made = script;
      made.shifts[i].frames = to;
      made.shifts[i].judgement = Judgement::Perfect;
      line.cost = CostAgainst(why.finish, FinishOf(sim, setup, made));
    }
    why.lines.push_back(line);
  }

  if (HasNitrous(setup.player)) {
    WhyLine line;
    line.kind = DecisionKind::Nitrous;
    const int best = NitrousBest(script);
    DecisionScript made = script;
    if (script.nitrousFrames < 0) {
      line.judgement = Judgement::None;
      // This must be set before NitrousBest(made), which reads it. `best` came from the script as
      // raced, where nothing was fired, so it may not suit the new place.
      made.nitrousAfterShift = script.shifts.empty() ? -1 : 0;
      made.nitrousFrames = NitrousBest(made);
    } else {
      const int off = script.nitrousFrames - best;
      // With a best frame of 48, frames 42 to 54 are perfect, 41 is early and 55 is late. Frame 60
      // is 12 off, or 0.20 s; inside the tolerance the offset is reported as zero.
      line.judgement = std::abs(off) <= kNitrousTolerance ? Judgement::Perfect
                       : off < 0                          ? Judgement::Early
                                                          : Judgement::Late;
      line.offBySeconds = line.judgement == Judgement::Perfect ? 0.0 : std::abs(off) * kFrameSeconds;
      made.nitrousFrames = best;
    }
    if (line.judgement == Judgement::Perfect)
      line.cost = 0.0;
    else
      line.cost = CostAgainst(why.finish, FinishOf(sim, setup, made));
    why.lines.push_back(line);
  }

  // isWin speaks for the player, so it is turned round here.
  why.rivalSetToWin = !setup.rival.isWin;
  why.rivalLaunch = setup.rival.launch;
  for (const OpponentShift& s : setup.rival.shifts) {
    why.rivalEarly += s.quality == Judgement::Early;
    why.rivalPerfect += s.quality == Judgement::Perfect;
    why.rivalLate += s.quality == Judgement::Late;
  }
  return why;
}

std::string Sentence(const WhyLine& line, const WhyTexts& t) {
  std::string out;
  switch (line.kind) {
    case DecisionKind::Launch: out = t.yourLaunch; break;
    case DecisionKind::Shift: out = Fill(t.yourShift, {Ordinal(line.shift)}); break;
    case DecisionKind::Nitrous: out = t.yourNitrous; break;
  }
  switch (line.judgement) {
    case Judgement::Perfect: return out + t.wasPerfect;
    case Judgement::Early: out += t.wasEarly; break;
    case Judgement::Late: out += t.wasLate; break;
    // None means two things: nitrous that was never fired, or a launch or shift that hit no zone.
    case Judgement::None: out += line.kind == DecisionKind::Nitrous ? t.notFired : t.missedZones; break;
  }
  if (line.offBySeconds > 0.0) out += Fill(t.by, {Seconds(line.offBySeconds)});
  if (!line.cost) return out;
  const double c = *line.cost;
  // Smaller costs would print as "0.00", so they get their own wording. Beyond that the sign picks
  // the text and the number is printed without it.
  if (std::abs(c) < 0.005) return out + t.noCost;
  return out + Fill(c > 0.0 ? t.cost : t.won, {Seconds(std::abs(c))});
}

std::string RivalSentence(const WhyReport& why, const WhyTexts& t) {
  std::string out = why.rivalSetToWin ? t.rivalToWin : t.youToWin;
  out += Fill(t.rivalLaunch, {Manner(why.rivalLaunch, t)});
  return out + Fill(t.rivalShifts, {std::to_string(why.rivalPerfect), std::to_string(why.rivalEarly),
                                    std::to_string(why.rivalLate)});
}

std::string Headline(const WhyReport& why, const WhyTexts& t) {
  const WhyLine* worst = nullptr;
  // Lines with no cost, or that won time, don't compete; on equal costs the earlier decision
  // stays.
  for (const WhyLine& l : why.lines)
    if (l.cost && *l.cost > 0.0 && (!worst || *l.cost > *worst->cost)) worst = &l;
  const std::string& rival = why.rivalSetToWin ? t.rivalToWin : t.youToWin;
  return (worst ? Sentence(*worst, t) : t.allPerfect) + t.linkRival + rival;
}

}  // namespace zr::analysis
