/*
 * Turns what the recorder holds of a race into the summary's table, explanation lines and chart,
 * and separately formats a slip and a why report as JSON. Enabling the panel calls Measure, which
 * stores the unit choice, trace, slip and why report in members before the three Show methods read
 * them, so that order has to stay. Distances and speeds are kept in metres and metres per second
 * until text is written, where metric_ picks the shown unit; the JSON functions take no notice of
 * metric_. The small helpers at the top skip null widgets, so each of these is optional.
 */
#include "race/finish/slip_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "profile/units.h"
#include "race/analysis/race_recorder.h"
#include "race/analysis/race_simulator.h"

namespace zr {
namespace {

using analysis::Judgement;

void SetText(UILabel* label, std::string_view text) {
  if (label) label->SetText(text);
}

// The speed where the car stood `metres` along (interpolated), none past its last sample.
std::optional<double> SpeedAt(const std::vector<analysis::CarSample>& s, double metres) {
  // Finds the first sample at or past `metres` and blends it with the one before: 20 m/s at 10 m
  // and 30 m/s at 20 m give 25 m/s at 15 m. Two samples at the same distance leave no span to
  // divide by, so the later one's speed is taken. Fewer than two samples give none.
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i].distance < metres) continue;
    const double span = s[i].distance - s[i - 1].distance;
    const double share = span > 0.0 ? (metres - s[i - 1].distance) / span : 1.0;
    return s[i - 1].speed + share * (s[i].speed - s[i - 1].speed);
  }
  return std::nullopt;
}

// A point-like rect centred at (x, y) of the plot's lower-left corner.
void PlaceAt(UIRect* r, float x, float y, glm::vec2 size) {
  if (!r) return;
  r->anchorMin = r->anchorMax = glm::vec2(0.0f);
  r->pivot = glm::vec2(0.5f);
  r->anchoredPosition = {x, y};
  r->sizeDelta = size;
}

void Tint(UIRect* r, const glm::vec4& c) {
  if (!r) return;
  if (UISprite* s = r->GetComponent<UISprite>()) s->color = c;
}

void Show(UIRect* r, bool shown) {
  if (r) r->gameObject().SetActive(shown);
}

}  // namespace

const char* JudgementName(Judgement j) {
  switch (j) {
    case Judgement::Perfect: return "perfect";
    case Judgement::Early: return "early";
    case Judgement::Late: return "late";
    case Judgement::None: break;
  }
  return "none";
}

std::string DecisionName(const analysis::WhyLine& line) {
  switch (line.kind) {
    case analysis::DecisionKind::Launch: return "launch";
    case analysis::DecisionKind::Shift: return "shift " + std::to_string(line.shift);
    case analysis::DecisionKind::Nitrous: return "nitrous";
  }
  return "launch";
}

namespace {

std::string Number(const std::optional<double>& v, const char* pattern) {
  // JSON has no NaN or infinity, so these become null just as a missing value does.
  if (!v || !std::isfinite(*v)) return "null";
  std::string out = units::Format(pattern, *v);
  // A tiny negative such as -0.0004 prints as "-0.000" under "%.3f"; the sign is cut so that it
  // reads as plain zero.
  return out == "-0.000" || out == "-0.0" || out == "-0.00" ? out.substr(1) : out;
}

std::string LaneJson(const analysis::LaneSlip& l) {
  // A missing speed stays missing through the conversion, so it prints as null and not as 0 mph.
  const auto mph = [](const std::optional<double>& mps) {
    return mps ? std::optional<double>(units::MpsToMph(*mps)) : std::nullopt;
  };
  std::string o = "{\"launchRpm\":" + Number(l.launchRpm, "%.0f");
  o += ",\"launch\":\"" + std::string(JudgementName(l.launch)) + "\"";
  o += ",\"t60ft\":" + Number(l.t60, "%.3f");
  o += ",\"t330ft\":" + Number(l.t330, "%.3f");
  o += ",\"t660ft\":" + Number(l.t660, "%.3f");
  o += ",\"mph660ft\":" + Number(mph(l.mps660), "%.2f");
  o += ",\"t1000ft\":" + Number(l.t1000, "%.3f");
  o += ",\"t1320ft\":" + Number(l.t1320, "%.3f");
  o += ",\"mph1320ft\":" + Number(mph(l.mps1320), "%.2f");
  o += ",\"finish\":" + Number(l.finish, "%.3f");
  return o + "}";
}

}  // namespace

// The result starts at a key and has no outer braces, so the caller has to put it inside an object
// of its own. The list of decisions keeps the order of why.lines and is an empty array when there
// are none.
std::string SlipReportJson(const analysis::TimeSlip* slip, const analysis::WhyReport& why) {
  std::string o = "\"slip\":";
  if (slip) {
    o += "{\"player\":" + LaneJson(slip->player) + ",\"rival\":" + LaneJson(slip->rival);
    o += ",\"margin\":{\"seconds\":" + Number(slip->marginSeconds, "%.3f") +
         ",\"metres\":" + Number(slip->marginMetres, "%.2f") + "}}";
  } else {
    o += "null";
  }
  o += ",\"why\":[";
  for (size_t i = 0; i < why.lines.size(); ++i) {
    const analysis::WhyLine& l = why.lines[i];
    if (i) o += ",";
    o += "{\"decision\":\"" + DecisionName(l) + "\",\"judgement\":\"" + JudgementName(l.judgement) +
         "\",\"cost\":" + Number(l.cost, "%.3f") + "}";
  }
  return o + "]";
}

void SlipPanel::OnEnable() { Measure(); }

void SlipPanel::ToggleTab() {
  if (!Tab) return;
  Tab->SetActive(!Tab->activeSelf());
  // Read after the flip: once the slip is open the caption offers to close it, and the other way
  // round.
  SetText(tabCaption, Tab->activeSelf() ? words.closeTab : words.openTab);
}

bool SlipPanel::Measure() {
  if (measured_) return true;
  // Leaves measured_ unset, so a panel enabled before the launch can try again at the next enable.
  if (!recorder || !recorder->launched()) return false;
  measured_ = true;
  // Any saved value other than UnitsMetric counts as imperial. The choice is read once here, so
  // the table and the chart agree.
  metric_ = saved::ReadString(engine().prefs(), keys::Units, LocaleUnits()) == keys::UnitsMetric;
  const analysis::RaceSetup& setup = recorder->setup();
  const analysis::DecisionScript& script = recorder->script();
  const analysis::RunTrace& seen = recorder->trace();
  analysis::RaceSimulator sim;
  // A rival still short of the line finishes in the re-run, step for step as it would have.
  const bool bothOver = !seen.player.empty() && seen.player.back().braking && seen.rival.back().braking;
  // The last sample of each car must be braking for the seen trace to be used. Otherwise the
  // re-run replaces both lanes, not just the rival's, and slip and chart are taken from that one
  // trace.
  trace_ = bothOver ? seen : sim.Run(setup, script);
  slip_ = analysis::MeasureSlip(setup, script, trace_);
  why_ = analysis::ExplainRace(sim, setup, script);
  ShowTable();
  ShowWhy();
  ShowChart();
  return true;
}

void SlipPanel::ShowTable() {
  const auto& rows = metric_ ? words.metricRows : words.imperialRows;
  for (int r = 0; r < kRows; ++r) SetText(captions[static_cast<size_t>(r)], rows[static_cast<size_t>(r)]);
  auto time = [&](const std::optional<double>& t) { return t ? units::Format("%.3f", *t) : words.none; };
  auto speed = [&](const std::optional<double>& mps) {
    if (!mps) return words.none;
    return units::Format("%.1f", units::ShownSpeed(*mps, metric_));
  };
  // None shows the words.missed text here, while the JSON report writes "none" for it.
  auto judged = [&](Judgement j) -> const std::string& {
    switch (j) {
      case Judgement::Perfect: return words.perfect;
      case Judgement::Early: return words.early;
      case Judgement::Late: return words.late;
      case Judgement::None: break;
    }
    return words.missed;
  };
  // Fills one column; the Row values index the labels, so they must keep the same order as the
  // caption rows in SlipWords.
  auto lane = [&](const analysis::LaneSlip& l, std::array<UILabel*, kRows>& col) {
    SetText(col[Launch], units::Format("%.0f ", l.launchRpm) + judged(l.launch));
    SetText(col[T60], time(l.t60));
    SetText(col[T330], time(l.t330));
    SetText(col[T660], time(l.t660));
    SetText(col[Mph660], speed(l.mps660));
    SetText(col[T1000], time(l.t1000));
    SetText(col[T1320], time(l.t1320));
    SetText(col[Mph1320], speed(l.mps1320));
    SetText(col[Finish], time(l.finish));
  };
  lane(slip_.player, player);
  lane(slip_.rival, rival);
  // The margin: the player's column in time, the rival's in distance.
  SetText(player[Margin],
          slip_.marginSeconds ? units::Format("%+.3f", *slip_.marginSeconds) + words.seconds : words.none);
  // The sign is printed for positive values too, and the unit word follows the same metric_ choice
  // as the number.
  if (slip_.marginMetres) {
    SetText(rival[Margin], units::Format("%+.1f", units::ShownDistance(*slip_.marginMetres, metric_)) +
                               (metric_ ? words.metres : words.feet));
  } else {
    SetText(rival[Margin], words.none);
  }
}

void SlipPanel::ShowWhy() {
  const analysis::WhyTexts& t = words.why;
  std::vector<const analysis::WhyLine*> picks;
  for (const analysis::WhyLine& l : why_.lines) picks.push_back(&l);
  // Room for the headline and the rival's side; perfect decisions give way first.
  const size_t room = kWhyLines - 2;
  while (picks.size() > room) {
    // Searches from the back, so the latest perfect decision goes first. With seven decisions and
    // perfect ones in second and fifth place, the fifth goes, then the second, and the rest keep
    // their order. Only when no perfect one is left does the last decision drop. The reverse
    // iterator is turned into a forward one to the same element, as erase needs.
    auto perfect = std::find_if(picks.rbegin(), picks.rend(),
                                [](const analysis::WhyLine* l) { return l->judgement == Judgement::Perfect; });
    if (perfect != picks.rend())
      picks.erase(std::next(perfect).base());
    else
      picks.pop_back();
  }
  size_t i = 0;
  // Each call takes the next label, and text beyond the last label is dropped. The closing loop
  // uses the same counter to blank the labels left over.
  auto put = [&](std::string text) {
    if (i < whyLines.size()) SetText(whyLines[i++], text);
  };
  put(analysis::Headline(why_, t));
  for (const analysis::WhyLine* l : picks) put(analysis::Sentence(*l, t));
  std::string rivalSide = analysis::RivalSentence(why_, t);
  // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can be.
  if (!rivalSide.empty()) rivalSide[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rivalSide[0])));
  put(rivalSide);
  while (i < whyLines.size()) put({});
}

void SlipPanel::ShowChart() {
  if (!plot) return;
  const glm::vec2 area = plot->sizeDelta;
  const analysis::RaceSetup& setup = recorder->setup();
  // At least one metre, so the divisions by `far` below never meet zero.
  const double finishM = std::max(1.0f, setup.player.finishDistance);
  // The plot runs 6% past the finish: a 400 m race is drawn to 424 m.
  const double far = finishM * 1.06;
  // Top speed over the strip, rounded up to a tidy figure in the shown unit.
  double top = 1.0;
  for (const auto* lane : {&trace_.player, &trace_.rival})
    for (const analysis::CarSample& s : *lane)
      if (s.distance <= far) top = std::max(top, static_cast<double>(s.speed));
  // Converting 1 m/s gives the factor between the units, used in both directions below.
  const double toShown = units::ShownSpeed(1.0, metric_);
  // A top speed of 83 in the shown unit is 4.15 steps of 20, so the chart ends at 100. Since `top`
  // starts at 1, the scale cannot be zero.
  const double topShown = std::ceil(top * toShown / 20.0) * 20.0;
  const double topMps = topShown / toShown;
  auto x = [&](double m) { return static_cast<float>(std::clamp(m / far, 0.0, 1.0) * area.x); };
  auto y = [&](double mps) { return static_cast<float>(std::clamp(mps / topMps, 0.0, 1.0) * area.y); };

  auto plotLane = [&](const std::vector<analysis::CarSample>& s, std::array<UIRect*, kPoints>& points) {
    for (int i = 0; i < kPoints; ++i) {
      // Points are spaced evenly by distance, not by time, from the start to `far`. Those past a
      // car's last sample get no speed and are hidden.
      const double m = far * i / (kPoints - 1);
      const std::optional<double> v = SpeedAt(s, m);
      UIRect* p = points[static_cast<size_t>(i)];
      Show(p, v.has_value());
      if (v) PlaceAt(p, x(m), y(*v), {7.0f, 7.0f});
    }
  };
  plotLane(trace_.rival, rivalPoints);
  plotLane(trace_.player, playerPoints);

  // Shift marks where the player's gear went up, coloured by the rev meter's judgement.
  const auto& shifts = recorder->script().shifts;
  // Counts the gear rises found so far, and so indexes both the mark widgets and the script's
  // shifts.
  size_t mark = 0;
  const auto& p = trace_.player;
  for (size_t i = 1; i < p.size() && mark < marks.size(); ++i) {
    // Going from below first gear into gear is no shift, and changes while braking after the run
    // are left out. Counting either would pair later marks with the wrong judgement.
    if (p[i].gear <= p[i - 1].gear || p[i - 1].gear < 1 || p[i].braking) continue;
    // A gear rise with no shift left in the script still gets a mark, in missedColor.
    const Judgement j = mark < shifts.size() ? shifts[mark].judgement : Judgement::None;
    const glm::vec4 c = j == Judgement::Early     ? earlyColor
                        : j == Judgement::Perfect ? perfectColor
                        : j == Judgement::Late    ? lateColor
                                                  : missedColor;
    PlaceAt(marks[mark], x(p[i].distance), area.y * 0.5f, {4.0f, area.y});
    Tint(marks[mark], c);
    Show(marks[mark], true);
    ++mark;
  }
  for (; mark < marks.size(); ++mark) Show(marks[mark], false);

  // The nitrous burn, shaded from the first step it pushed to the last.
  std::optional<double> burnFrom, burnTo;
  for (const analysis::CarSample& s : p) {
    // Steps between the first and the last burn are not checked, so a burn with a break in it is
    // shaded as one block.
    if (!s.nitrous || s.braking) continue;
    if (!burnFrom) burnFrom = s.distance;
    burnTo = s.distance;
  }
  Show(nitrous, burnFrom.has_value());
  if (burnFrom) {
    const float a = x(*burnFrom), b = x(*burnTo);
    // PlaceAt wants a centre and a size: a burn from 100 to 140 across the plot gives centre 120
    // and width 40. The minimum width of 4 keeps a very short burn visible.
    PlaceAt(nitrous, (a + b) * 0.5f, area.y * 0.5f, {std::max(b - a, 4.0f), area.y});
  }
  // The finish line stops short of the bottom edge, where the distance label sits at the right.
  constexpr float kLabelGap = 24.0f;
  // With a plot 200 high the centre is 112 and the height 176, so the line runs from 24 up to 200.
  PlaceAt(finish, x(finishM), (area.y + kLabelGap) * 0.5f, {4.0f, area.y - kLabelGap});
  SetText(topSpeed, units::Format("%.0f ", topShown) + (metric_ ? words.speedMetric : words.speedImperial));
  // The label belongs to the plot's right edge, so it shows `far` and not the finish distance.
  const double farShown = units::ShownDistance(far, metric_);
  SetText(farDistance, units::Format("%.0f ", farShown) + (metric_ ? words.distanceMetric : words.distanceImperial));
}

}  // namespace zr
