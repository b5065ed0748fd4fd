// The history screen: the recorded runs, newest first, a page at a time, each with what it was,
// how it went and its time slip's key figures in the player's units, and a button that watches it
// again. Runs, figures and the replay come through the seam the scene builder wires, so the
// screen knows nothing of the race.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class GameObject;
class UILabel;

// One recorded run as the store keeps it.
struct HistoryRun {
  int64_t id = 0;
  int64_t time = 0;  // Unix seconds (UTC) when it finished
  std::string car, opponent, raceType;
  bool won = false;
  double finish = 0.0;  // the player's finish in seconds; 0 or less when there was none
  int season = 0;
};

// A run's key slip figures in seconds, metres and m/s; none where they could not be measured.
struct HistoryFigures {
  std::optional<double> t60, t1320, mps1320, marginSeconds, marginMetres;
};

// The screen's words; the builder fills them from the game's texts.
struct HistoryWords {
  std::string won, lost, vs, season, none;
  std::string seconds, feet, metres, mph, kmh;
  std::string sixtyFeet;  // before the 60 ft time
  std::string quarterImperial, quarterMetric;  // the 1/4-mile column's heading in either unit
  std::string pageOf;                          // between the page and the pages
  std::string watchFailed;                     // the notice's first line
  std::map<std::string, std::string, std::less<>> raceTypes;  // stored race type -> shown
};

class RunHistory : public Component {
 public:
  static constexpr int kRowsPerPage = 5;
  static constexpr double kNoticeSeconds = 4.0;

  // The store's runs, in any order.
  std::function<std::vector<HistoryRun>()> ListRuns;
  // One run's figures, from its recording.
  std::function<HistoryFigures(int64_t id)> MeasureRun;
  // Starts watching a run again: "" when the replay is on its way, else why it cannot be.
  std::function<std::string(int64_t id)> WatchRun;

  HistoryWords words;
  glm::vec4 wonColor{1.0f}, lostColor{1.0f};

  struct RowView {
    GameObject* root = nullptr;
    UILabel *result = nullptr, *car = nullptr, *opponent = nullptr, *raceType = nullptr, *season = nullptr;
    UILabel *date = nullptr, *clock = nullptr, *finish = nullptr, *sixty = nullptr;
    UILabel *quarter = nullptr, *trap = nullptr, *margin = nullptr, *marginDistance = nullptr;
  };
  std::array<RowView, kRowsPerPage> rows{};
  GameObject* Table = nullptr;  // the headings and the rows; hidden while nothing is recorded
  GameObject* Empty = nullptr;  // the line shown instead
  GameObject* PreviousButton = nullptr;
  GameObject* NextButton = nullptr;
  UILabel* pageLabel = nullptr;
  UILabel* quarterHeading = nullptr;
  GameObject* Notice = nullptr;
  UILabel* noticeText = nullptr;

  // Reads the runs again and shows the first page.
  void Refresh();
  void NextPage();
  void PreviousPage();
  // Watches the run shown at `slot` on the current page.
  void Watch(int slot);

  int page() const { return page_; }
  int pages() const;
  // Newest first.
  const std::vector<HistoryRun>& runs() const { return runs_; }

 protected:
  void OnEnable() override;

 private:
  void ShowPage(int page);
  void ShowRow(RowView& view, const HistoryRun& run);
  const HistoryFigures& FiguresOf(const HistoryRun& run);
  void ShowNotice(const std::string& why);
  Routine HideNoticeLater();

  std::vector<HistoryRun> runs_;
  std::map<int64_t, HistoryFigures> figures_;  // measured once per run and kept
  int page_ = 0;
  bool metric_ = false;
  uint64_t noticeRoutine_ = 0;
};

}  // namespace zr
