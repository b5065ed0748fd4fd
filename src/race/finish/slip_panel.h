// The summary's time slip: both lanes' drag-strip figures, what each decision cost, and speed
// against distance for both cars. Measured once, as the summary rolls in, from what the race's
// recorder saw (a re-run on the race's own motion fills in a rival still short of the line).
#pragma once
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "race/analysis/time_slip.h"
#include "race/analysis/why.h"

namespace zr {

class GameObject;
class UILabel;
class UIRect;
class UIGraphic;

namespace analysis {
class RaceRecorder;
}

// The panel's words; the builder fills them from the game's texts.
struct SlipWords {
  analysis::WhyTexts why;
  std::array<std::string, 10> imperialRows, metricRows;  // in SlipPanel's row order
  std::string none = "--", seconds, feet, metres;
  std::string perfect, early, late, missed;
  std::string speedImperial, speedMetric, distanceImperial, distanceMetric;
  std::string openTab, closeTab;  // the tab button's caption while the results or the slip show
};

class SlipPanel : public Component {
 public:
  enum Row { Launch, T60, T330, T660, Mph660, T1000, T1320, Mph1320, Finish, Margin, kRows };
  static constexpr int kWhyLines = 7;  // the headline, the decisions, the rival's side
  static constexpr int kPoints = 96;   // per car along the strip
  static constexpr int kMarks = 10;    // shift marks

  analysis::RaceRecorder* recorder = nullptr;
  SlipWords words;
  glm::vec4 earlyColor{1.0f}, perfectColor{1.0f}, lateColor{1.0f}, missedColor{1.0f};

  GameObject* Tab = nullptr;  // shown in place of the results while the slip is open
  UILabel* tabCaption = nullptr;
  std::array<UILabel*, kRows> captions{}, player{}, rival{};
  std::array<UILabel*, kWhyLines> whyLines{};
  UIRect* plot = nullptr;  // the chart's area; everything below sits in it
  std::array<UIRect*, kPoints> playerPoints{}, rivalPoints{};
  std::array<UIRect*, kMarks> marks{};
  UIRect* nitrous = nullptr;
  UIRect* finish = nullptr;
  UILabel* topSpeed = nullptr;     // the speed at the chart's top
  UILabel* farDistance = nullptr;  // the distance at its right

  bool measured() const { return measured_; }
  bool metric() const { return metric_; }
  const analysis::TimeSlip& slip() const { return slip_; }
  const analysis::WhyReport& why() const { return why_; }
  // Takes the figures once; later calls do nothing. False while the race has not launched.
  bool Measure();
  void ToggleTab();

 protected:
  void OnEnable() override;

 private:
  void ShowTable();
  void ShowWhy();
  void ShowChart();

  bool measured_ = false;
  bool metric_ = false;
  analysis::TimeSlip slip_;
  analysis::WhyReport why_;
  analysis::RunTrace trace_;
};

// The report line's names for a judgement: "perfect", "early", "late", "none".
const char* JudgementName(analysis::Judgement j);
// The report line's fields for the slip and the why, in seconds, mph and metres whatever the
// player reads: `"slip":{...},"why":[...]`, the slip null when the race was not measured.
std::string SlipReportJson(const analysis::TimeSlip* slip, const analysis::WhyReport& why);
// The report line's names for a decision: "launch", "shift N", "nitrous".
std::string DecisionName(const analysis::WhyLine& line);

}  // namespace zr
