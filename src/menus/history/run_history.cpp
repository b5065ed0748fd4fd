/*
 * Lists kept runs page by page, newest first, and starts a replay on request. Enabling calls
 * Refresh, which reads the unit setting, fetches and sorts the runs, clears any old notice and
 * shows the first page. ShowPage fills a fixed set of row views from the sorted list, and Watch
 * turns a slot back into a run with the same page arithmetic. The list, the measuring and the
 * replay come in through callbacks, and the screen still works when they are unset.
 */
#include "menus/history/run_history.h"

#include <algorithm>

#include "platform/clock/date_time.h"
#include "platform/clock/time_span.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "profile/saved_keys.h"
#include "profile/units.h"
#include "profile/saved_state.h"
#include "profile/units.h"

namespace zr {
namespace {

void SetText(UILabel* label, std::string_view text) {
  if (label) label->SetText(text);
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void RunHistory::OnEnable() { Refresh(); }

int RunHistory::pages() const {
  // Rounds up, so with ten rows a page 21 runs would need (21 + 9) / 10 = 3 pages. An empty list
  // still counts as one page, which keeps the clamp in ShowPage valid.
  return std::max(1, (static_cast<int>(runs_.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

void RunHistory::Refresh() {
  // The units are settled before any row is filled, because ShowRow formats speeds and distances
  // by metric_.
  metric_ = saved::ReadString(engine().prefs(), keys::Units, LocaleUnits()) == keys::UnitsMetric;
  SetText(quarterHeading, metric_ ? words.quarterMetric : words.quarterImperial);
  runs_ = ListRuns ? ListRuns() : std::vector<HistoryRun>{};
  // Ids grow with every run kept, whatever the clock said.
  std::sort(runs_.begin(), runs_.end(), [](const HistoryRun& a, const HistoryRun& b) { return a.id > b.id; });
  // A countdown left from an earlier notice is stopped, or it could hide a newer one too early; 0
  // means none is running.
  if (noticeRoutine_) StopRoutine(noticeRoutine_);
  noticeRoutine_ = 0;
  Show(Notice, false);
  Show(Table, !runs_.empty());
  Show(Empty, runs_.empty());
  ShowPage(0);
}

void RunHistory::NextPage() { ShowPage(page_ + 1); }
void RunHistory::PreviousPage() { ShowPage(page_ - 1); }

void RunHistory::ShowPage(int page) {
  // Clamping here lets NextPage and PreviousPage ask for a page past either end and simply stay
  // where they are.
  page_ = std::clamp(page, 0, pages() - 1);
  for (int slot = 0; slot < kRowsPerPage; ++slot) {
    RowView& view = rows[static_cast<size_t>(slot)];
    const size_t index = static_cast<size_t>(page_ * kRowsPerPage + slot);
    // Slots past the end of the list on the last page are hidden, and their old texts are left
    // unread.
    Show(view.root, index < runs_.size());
    if (index < runs_.size()) ShowRow(view, runs_[index]);
  }
  const bool paged = pages() > 1;
  Show(PreviousButton, paged && page_ > 0);
  Show(NextButton, paged && page_ + 1 < pages());
  SetText(pageLabel, paged ? std::to_string(page_ + 1) + words.pageOf + std::to_string(pages()) : std::string());
}

const HistoryFigures& RunHistory::FiguresOf(const HistoryRun& run) {
  auto it = figures_.find(run.id);
  // A run is measured the first time its row is shown and then kept by id, so paging back does not
  // measure again. Refresh leaves these figures in place.
  if (it == figures_.end()) it = figures_.emplace(run.id, MeasureRun ? MeasureRun(run.id) : HistoryFigures{}).first;
  return it->second;
}

void RunHistory::ShowRow(RowView& view, const HistoryRun& run) {
  const HistoryFigures& f = FiguresOf(run);
  auto time = [&](const std::optional<double>& t) {
    return t ? units::Format("%.3f", *t) + words.seconds : words.none;
  };

  SetText(view.result, run.won ? words.won : words.lost);
  if (view.result) view.result->color = run.won ? wonColor : lostColor;
  SetText(view.car, run.car);
  SetText(view.opponent, words.vs + run.opponent);
  const auto type = words.raceTypes.find(run.raceType);
  // A race type without a wording is shown by its raw name.
  SetText(view.raceType, type != words.raceTypes.end() ? type->second : run.raceType);
  SetText(view.season, run.season > 0 ? words.season + std::to_string(run.season) : words.none);

  // A stored time off the calendar reads as its nearest end rather than overflowing.
  constexpr int64_t kFirst = -DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr int64_t kLast = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // The clamp comes before the multiplication by TicksPerSecond; kFirst leads to tick 0 and kLast
  // to the last whole second within MaxTicks.
  const int64_t seconds = std::clamp(run.time, kFirst, kLast);
  const DateTime utc =
      DateTime::FromTicks(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
  const DateTime local = utc.ToLocal();
  SetText(view.date, std::to_string(local.Year()) + "-" + TwoDigits(local.Month()) + "-" + TwoDigits(local.Day()));
  SetText(view.clock, TwoDigits(local.Hour()) + ":" + TwoDigits(local.Minute()));

  // A finish of zero or less counts as no time and shows the same wording as a missing figure.
  SetText(view.finish, time(run.finish > 0.0 ? std::optional<double>(run.finish) : std::nullopt));
  SetText(view.sixty, f.t60 ? words.sixtyFeet + units::Format("%.3f", *f.t60) : words.none);
  SetText(view.quarter, time(f.t1320));
  if (f.mps1320) {
    SetText(view.trap,
            units::Format("%.1f", units::ShownSpeed(*f.mps1320, metric_)) + (metric_ ? words.kmh : words.mph));
  } else {
    SetText(view.trap, words.none);
  }
  // The plus in the format keeps the sign visible: 0.25 reads +0.250 and -0.25 reads -0.250.
  SetText(view.margin, f.marginSeconds ? units::Format("%+.3f", *f.marginSeconds) + words.seconds : words.none);
  if (f.marginMetres) {
    const std::string unit = metric_ ? words.metres : words.feet;
    SetText(view.marginDistance, units::Format("%+.1f", units::ShownDistance(*f.marginMetres, metric_)) + unit);
  } else {
    SetText(view.marginDistance, words.none);
  }
}

void RunHistory::Watch(int slot) {
  const size_t index = static_cast<size_t>(page_ * kRowsPerPage + slot);
  // A negative slot would wrap to some other index in the cast above, so the slot itself is
  // checked before the index is used.
  if (slot < 0 || slot >= kRowsPerPage || index >= runs_.size()) return;
  const int64_t id = runs_[index].id;
  const std::string why = WatchRun ? WatchRun(id) : std::string("no replay here");
  // An empty answer means the replay was accepted; any other text is the reason, which is logged
  // and shown.
  if (why.empty()) return;
  Log::Warn("history: run ", id, " cannot be watched: ", why);
  ShowNotice(why);
}

void RunHistory::ShowNotice(const std::string& why) {
  SetText(noticeText, words.watchFailed + "\n" + why);
  Show(Notice, true);
  // A second failure restarts the countdown, so the new notice gets its full time.
  if (noticeRoutine_) StopRoutine(noticeRoutine_);
  noticeRoutine_ = StartRoutine(HideNoticeLater());
}

Routine RunHistory::HideNoticeLater() {
  co_await WaitForSeconds(kNoticeSeconds);
  // The handle is cleared as the routine ends, so ShowNotice and Refresh do not try to stop one
  // that has already finished.
  noticeRoutine_ = 0;
  Show(Notice, false);
}

}  // namespace zr
