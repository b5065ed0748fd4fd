// The end of a race: the finish triggers, the win and lose banners and the summary panel.
#include <string>

#include "assets/sounds.h"
#include "content/game_content.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "race/finish/finish_line.h"
#include "race/finish/get_time.h"
#include "race/analysis/race_recorder.h"
#include "race/finish/slip_panel.h"
#include "race/finish/summary.h"
#include "scenes/race/race_parts.h"
#include "scenes/race/race_rig.h"
#include "scenes/race/slip_texts.h"
#include "scenes/ui_build.h"

namespace zr::racescene {
namespace {

namespace colors = build::colors;

// One line of the summary's rewards: a caption and a value that rolls, then lands.
GameObject& RewardRow(Scene& s, GameObject& parent, const char* name, float y, const std::string& caption,
                      LabelTypes type, float delay, Summary& summary, UILabel*& label, glm::vec4 tint) {
  // The new label's pointer is written through `label`, so the caller can pass a field of Summary
  // and have it filled here. The caption is anchored to the row's left edge and the value to its
  // right.
  auto& row = build::Widget(s, parent, name, {{0.5f, 1.0f}, {0, y}, {520, 34}});
  build::Text(s, row, "Caption", {{0.0f, 0.5f}, {0, 0}, {320, 34}}, caption, 26.0f, colors::kDim,
              TextAlign::MiddleLeft);
  auto& value = build::Widget(s, row, "Value", {{1.0f, 0.5f}, {0, 0}, {200, 34}});
  label = &build::Label(value, "0", 28.0f, tint, TextAlign::MiddleRight);
  auto& roll = value.AddComponent<GetTime>();
  roll.labeltypes = type;
  roll.myDelay = delay;
  // Fixed strings, the same for every reward row, so they say nothing about what this race paid.
  roll.myLoaclVal = {"10", "45", "120", "305", "760", "15", "990", "60"};
  roll.summary = &summary;
  // Only the total row gets the looping coin sound, so the list has one source for it and not one
  // per row.
  if (type == LabelTypes::OverAll) {
    auto& coins = value.AddComponent<AudioSource>();
    coins.clip = sounds::Coins();
    coins.loop = true;
  }
  // Rows start hidden; the returned reference is how the caller keeps hold of them.
  row.SetActive(false);
  return row;
}

// The time slip tab: the slip table on the left, the chart on the right, the why lines below.
void BuildSlipTab(RaceRig& rig, GameObject& stats, SlipPanel& slip) {
  // Builds the widgets of the tab and stores their pointers in `slip`. Most labels start empty and
  // the chart parts start at a corner of the plot, because no race data is known at this point.
  // `slip.words` must already be filled, as the tab button takes its caption from it.
  Scene& s = *rig.scene;
  auto& tab = build::Panel(s, stats, "TimeSlip", {{0.5f, 1.0f}, {0, -8}, {1164, 544}},
                           glm::vec4(0.05f, 0.06f, 0.17f, 1.0f));
  slip.Tab = &tab;
  build::Text(s, tab, "Title", {{0.5f, 1.0f}, {0, -14}, {600, 48}}, rig.Text("slip.title"), 38.0f, colors::kGold);

  // The lane columns start 170 apart and are 166 wide, which leaves a gap of 4 between
  // right-aligned figures.
  constexpr float kCaptionX = 34.0f, kPlayerX = 186.0f, kRivalX = 356.0f, kColumn = 166.0f;
  constexpr float kTop = -70.0f, kRowStep = 26.0f, kRowFont = 21.0f;
  build::Text(s, tab, "LanePlayer", {{0.0f, 1.0f}, {kPlayerX, kTop}, {kColumn, 28}}, rig.Text("slip.lane.player"),
              22.0f, colors::kCyan, TextAlign::MiddleRight);
  build::Text(s, tab, "LaneRival", {{0.0f, 1.0f}, {kRivalX, kTop}, {kColumn, 28}}, rig.Text("slip.lane.rival"), 22.0f,
              colors::kPink, TextAlign::MiddleRight);
  for (int r = 0; r < SlipPanel::kRows; ++r) {
    // The lane headings sit at kTop, so row 0 goes one step below them at -96, row 1 at -122, and
    // so on.
    const float y = kTop - kRowStep * static_cast<float>(r + 1);
    const std::string n = std::to_string(r);
    const auto i = static_cast<size_t>(r);
    // Left empty because the words come in an imperial and a metric list, and the choice between
    // them is not made here.
    slip.captions[i] = build::Text(s, tab, "Caption_" + n, {{0.0f, 1.0f}, {kCaptionX, y}, {180, 26}}, "", kRowFont,
                                   colors::kDim, TextAlign::MiddleLeft)
                           .GetComponent<UILabel>();
    slip.player[i] = build::Text(s, tab, "Player_" + n, {{0.0f, 1.0f}, {kPlayerX, y}, {kColumn, 26}}, "", kRowFont,
                                 colors::kWhite, TextAlign::MiddleRight)
                         .GetComponent<UILabel>();
    slip.rival[i] = build::Text(s, tab, "Rival_" + n, {{0.0f, 1.0f}, {kRivalX, y}, {kColumn, 26}}, "", kRowFont,
                                colors::kWhite, TextAlign::MiddleRight)
                        .GetComponent<UILabel>();
  }

  // The chart: speed up, distance along.
  constexpr float kChartX = 540.0f, kChartW = 590.0f, kChartH = 250.0f;
  build::Text(s, tab, "ChartTitle", {{0.0f, 1.0f}, {kChartX, -64}, {kChartW, 26}}, rig.Text("slip.chart.title"), 20.0f,
              colors::kDim, TextAlign::MiddleLeft);
  // The backing is 20 larger than the plot in both directions, so the centred plot keeps a margin
  // of 10 on each side.
  auto& back = build::Panel(s, tab, "Chart", {{0.0f, 1.0f}, {kChartX - 10, -92}, {kChartW + 20, kChartH + 20}},
                            glm::vec4(0.02f, 0.02f, 0.08f, 1.0f));
  // Parent of the bars and dots. Their anchor is its bottom left corner, so a child's position
  // reads as distance to the right and speed upwards.
  auto& plot = build::Widget(s, back, "Plot", {{0.5f, 0.5f}, {0, 0}, {kChartW, kChartH}});
  slip.plot = plot.GetComponent<UIRect>();
  slip.earlyColor = colors::kEarly;
  slip.perfectColor = colors::kPerfect;
  slip.lateColor = colors::kLate;
  slip.missedColor = colors::kDim;
  // Makes a coloured bar of 4 by 4 at the plot's origin and returns its rect, which is what the
  // slip panel needs to place and stretch it.
  auto bar = [&](const std::string& name, glm::vec4 c) {
    auto& o = build::Widget(s, plot, name, {{0.0f, 0.0f}, {0, 0}, {4, 4}});
    build::Sprite(o, "panel", c);
    return o.GetComponent<UIRect>();
  };
  // Mostly transparent, at an alpha of 0.28, so a wide band does not cover what lies behind it.
  slip.nitrous = bar("Nitrous", glm::vec4(0.35f, 0.55f, 1.0f, 0.28f));
  // One bar for each slot in the array, made in advance; the dim colour is only a starting value,
  // since the judgement colours are handed over separately above.
  for (size_t i = 0; i < slip.marks.size(); ++i) slip.marks[i] = bar("Shift_" + std::to_string(i), colors::kDim);
  slip.finish = bar("Finish", colors::kWhite);
  // A child of the finish bar, so it moves along with it, which is why the bar has to be made
  // first. The offset puts it 14 above the bar's top edge.
  build::Text(s, slip.finish->gameObject(), "Caption", {{0.5f, 1.0f}, {0, 14}, {120, 22}}, rig.Text("slip.chart.finish"),
              16.0f, colors::kWhite);
  // Fills a fixed pool of dots for one lane. All kPoints dots are created now and hidden, so
  // drawing a run takes no new objects and unused dots simply stay inactive.
  auto dots = [&](const char* name, std::array<UIRect*, SlipPanel::kPoints>& points, glm::vec4 c) {
    for (size_t i = 0; i < points.size(); ++i) {
      auto& o = build::Widget(s, plot, name + std::to_string(i), {{0.0f, 0.0f}, {0, 0}, {7, 7}});
      build::Sprite(o, "dot", c);
      o.SetActive(false);
      points[i] = o.GetComponent<UIRect>();
    }
  };
  dots("RivalDot_", slip.rivalPoints, colors::kPink);
  dots("PlayerDot_", slip.playerPoints, colors::kCyan);
  // Belongs to the tab and not the plot, on the same line as the chart title; its text depends on
  // the run and the unit.
  slip.topSpeed = build::Text(s, tab, "TopSpeed", {{0.0f, 1.0f}, {kChartX + 250, -64}, {200, 26}}, "", 18.0f,
                              colors::kDim, TextAlign::MiddleLeft)
                      .GetComponent<UILabel>();
  slip.farDistance = build::Text(s, plot, "FarDistance", {{1.0f, 0.0f}, {-6, 2}, {200, 22}}, "", 17.0f, colors::kDim,
                                 TextAlign::MiddleRight)
                         .GetComponent<UILabel>();

  // Why: the headline first, in the bright colour.
  for (size_t i = 0; i < slip.whyLines.size(); ++i) {
    // Lines are 24 high and 24 apart, so they stack without a gap: -370, -394, -418 and on.
    const float y = -370.0f - 24.0f * static_cast<float>(i);
    slip.whyLines[i] = build::Text(s, tab, "Why_" + std::to_string(i), {{0.0f, 1.0f}, {kCaptionX, y}, {1100, 24}}, "",
                                   i == 0 ? 22.0f : 20.0f, i == 0 ? colors::kGold : colors::kWhite, TextAlign::MiddleLeft)
                           .GetComponent<UILabel>();
  }
  // Hides the table, chart and why lines together, since they are all children of the tab.
  tab.SetActive(false);

  // A child of the summary panel and not of the tab, so it stays usable while the tab is hidden
  // and can open it again.
  UIButton& open = build::Button(s, stats, "SlipTab", {{0.0f, 0.0f}, {30, 34}, {220, 68}}, slip.words.openTab,
                                 colors::kViolet);
  // Relies on the button builder naming its label child "Caption"; the result is used without a
  // null check.
  slip.tabCaption = open.gameObject().FindChild("Caption")->GetComponent<UILabel>();
  // The capture refers to the component itself, which sits on the panel above this button, so it
  // remains valid after this function returns.
  open.onClick += [&slip] { slip.ToggleTab(); };
}

}  // namespace

// Fills the rig's backdrop, banners and summary panel, which BuildFinishLines later passes on, so
// this has to run before it. It needs the scene, the HUD and the content to be in the rig already.
void BuildSummary(RaceRig& rig) {
  Scene& s = *rig.scene;
  GameObject& hud = *rig.hud;
  rig.finishBackground = &build::Panel(s, hud, "FinishBackground", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}},
                                       glm::vec4(0.03f, 0.0f, 0.1f, 0.45f));
  // The backdrop is 4000 units square, so without this it would be a pointer target across the
  // whole screen.
  rig.finishBackground->GetComponent<UISprite>()->raycastTarget = false;
  rig.finishBackground->SetActive(false);
  rig.winBanner = &build::Text(s, hud, "WinSprite", {{0.5f, 0.5f}, {0, 150}, {900, 160}},
                               rig.Text("summary.banner.win"), 120.0f, colors::kPerfect);
  rig.winBanner->GetComponent<UILabel>()->italic = true;
  // The `true` turns on playAutomatically, which the helper leaves off by default; no code here
  // plays the clip by hand.
  AddAnimation(*rig.winBanner, {clips::PanelPop("Pop", 0.35f)}, true);
  rig.winBanner->SetActive(false);
  rig.loseBanner = &build::Text(s, hud, "LoseSprite", {{0.5f, 0.5f}, {0, 150}, {900, 160}},
                                rig.Text("summary.banner.lose"), 120.0f, colors::kLate);
  rig.loseBanner->GetComponent<UILabel>()->italic = true;
  AddAnimation(*rig.loseBanner, {clips::PanelPop("Pop", 0.35f)}, true);
  rig.loseBanner->SetActive(false);

  // The summary panel.
  auto& stats =
      build::Panel(s, hud, "GameStats", {{0.5f, 0.5f}, {0, 0}, {1180, 660}}, glm::vec4(0.05f, 0.06f, 0.17f, 1.0f));
  // Kept so that the finish lines can be given the panel as their GameStats.
  rig.summary = &stats;
  auto& sm = stats.AddComponent<Summary>();
  auto& playerWin = build::Text(s, stats, "PlayerWin", {{0.5f, 1.0f}, {0, -46}, {800, 80}}, rig.Text("summary.victory"),
                                64.0f, colors::kPerfect);
  playerWin.GetComponent<UILabel>()->italic = true;
  auto& enemyWin = build::Text(s, stats, "EnemyWin", {{0.5f, 1.0f}, {0, -46}, {800, 80}}, rig.Text("summary.defeat"),
                               64.0f, colors::kLate);
  enemyWin.GetComponent<UILabel>()->italic = true;
  // Both headings have the same position and size and would overlap if shown together, so the
  // summary gets a pointer to each.
  sm.PlayerWin = &playerWin;
  sm.EnemyWin = &enemyWin;

  // The three labels are passed as references to pointers, so each call fills the matching Summary
  // fields directly. Name, class and score start blank and differ between the two cards only in
  // place and tint.
  auto carCard = [&](const char* name, float x, glm::vec4 tint, UILabel*& carName, UILabel*& category,
                     UILabel*& score) {
    auto& card = build::Panel(s, stats, name, {{0.5f, 1.0f}, {x, -150}, {340, 170}}, colors::kViolet);
    carName = &build::Label(build::Widget(s, card, "Name", {{0.5f, 1.0f}, {0, -28}, {320, 40}}), "", 28.0f, tint);
    category =
        &build::Label(build::Widget(s, card, "Class", {{0.0f, 0.0f}, {40, 30}, {60, 60}}), "", 48.0f, colors::kGold);
    score = &build::Label(build::Widget(s, card, "Score", {{1.0f, 0.0f}, {-20, 40}, {200, 40}}), "", 30.0f,
                          colors::kWhite, TextAlign::MiddleRight);
    return &card;
  };
  carCard("PlayerCard", -390.0f, colors::kCyan, sm.PlayerCarName, sm.PlayeCarCategory, sm.PlayerCarScore);
  carCard("EnemyCard", 390.0f, colors::kPink, sm.EnemyCarName, sm.EnemyCarCategory, sm.EnemyCarScore);
  build::Text(s, stats, "Versus", {{0.5f, 1.0f}, {0, -150}, {200, 80}}, rig.Text("summary.versus"), 60.0f,
              colors::kWhite);

  // One picture per car; the summary shows the one raced.
  auto& pictures = build::Widget(s, stats, "Pictures", {{0.5f, 1.0f}, {-300, -330}, {420, 150}});
  // The index serves as object name, sprite name and place in PlayerCars, so entry 2 is catalogue
  // car 2 with sprite "car_2". Reordering the catalogue means renaming the sprites to match. All
  // the pictures fill the same area, hence each starts hidden.
  for (size_t i = 0; i < rig.content->catalog.cars.size(); ++i) {
    auto& p = build::Fill(s, pictures, "Car_" + std::to_string(i));
    build::Sprite(p, "car_" + std::to_string(i), glm::vec4(1.0f));
    p.SetActive(false);
    sm.PlayerCars.push_back(&p);
  }
  // Police sprites are named by season and not by position: a car of season 3 uses "police_3"
  // wherever it stands in the list. CopCars still follows the catalogue's order.
  for (const PoliceCarData& cop : rig.content->catalog.police) {
    auto& p = build::Fill(s, pictures, "Cop_" + std::to_string(cop.season));
    build::Sprite(p, "police_" + std::to_string(cop.season), glm::vec4(1.0f));
    p.SetActive(false);
    sm.CopCars.push_back(&p);
  }

  auto& rewards = build::Widget(s, stats, "Rewards", {{0.5f, 1.0f}, {250, -318}, {520, 230}});
  // Shortens the table below by supplying the shared arguments and looking up the caption's text
  // key.
  auto row = [&](const char* name, float y, const char* caption, LabelTypes type, float delay, UILabel*& label,
                 glm::vec4 tint) {
    return &RewardRow(s, rewards, name, y, rig.Text(caption), type, delay, sm, label, tint);
  };
  // A braced list is evaluated from left to right, so the rows are created from top to bottom.
  // They are 36 apart, with 42 before the total to set it off, and the delays rise from 0.3 to 1.0
  // in the same order.
  sm.RewardCoinsGO = {
      row("VinylRow", 0, "summary.row.vinyl", LabelTypes::Vinyl, 0.3f, sm.VinylReward, colors::kWhite),
      row("RaceRow", -36, "summary.row.race", LabelTypes::RaceReward, 0.4f, sm.RaceReward, colors::kWhite),
      row("ShiftRow", -72, "summary.row.shifts", LabelTypes::PerfectShift, 0.5f, sm.PerfectShift, colors::kWhite),
      row("StartRow", -108, "summary.row.start", LabelTypes::PerfectStart, 0.6f, sm.PerfectStart, colors::kWhite),
      row("GoldRow", -144, "summary.row.gold", LabelTypes::Gold, 0.7f, sm.GoldReward, colors::kGold),
      row("TotalRow", -186, "summary.row.total", LabelTypes::OverAll, 1.0f, sm.OverallReward, colors::kCyan),
  };
  // The race time rolls like a slot machine, then lands.
  auto& time = build::Widget(s, stats, "RaceTime", {{0.5f, 1.0f}, {0, -262}, {420, 50}});
  // Starts empty, where the reward values start at "0", so no time is shown before the roll.
  build::Label(time, "", 40.0f, colors::kWhite);
  auto& gt = time.AddComponent<GetTime>();
  gt.labeltypes = LabelTypes::TimeDuraction;
  // The delay of 1.2 is longer than the total's 1.0, which puts the time last.
  gt.myDelay = 1.2f;
  gt.myLoaclVal = {"00:08:07", "00:11:02", "00:13:09", "00:09:04", "00:12:06", "00:10:01"};
  gt.summary = &sm;

  auto& best = build::Text(s, stats, "BestTime", {{1.0f, 1.0f}, {-40, -30}, {300, 50}}, rig.Text("summary.best_time"),
                           30.0f, colors::kGold, TextAlign::MiddleRight);
  // Hidden until the summary has a reason to show it; the same goes for the gold note below.
  best.SetActive(false);
  sm.BestTimeObject = &best;
  auto& goldNote = build::Text(s, stats, "GoldCollected", {{0.0f, 1.0f}, {40, -30}, {300, 50}},
                               rig.Text("summary.gold_collected"), 30.0f, colors::kGold, TextAlign::MiddleLeft);
  goldNote.SetActive(false);
  sm.GoldCollectedObject = &goldNote;

  UIButton& cont = build::Button(s, stats, "Continue", {{0.5f, 0.0f}, {160, 26}, {280, 84}},
                                 rig.Text("summary.continue"), colors::kPink, "Shift");
  // `sm` is a reference, so the lambda holds the Summary component and not a local of this
  // function. It is a component of the panel that contains the button.
  cont.onClick += [&sm] { sm.Continue(); };
  UIButton& retry = build::Button(s, stats, "Retry", {{0.5f, 0.0f}, {-160, 26}, {280, 84}}, rig.Text("summary.retry"),
                                  colors::kViolet, "Back");
  retry.onClick += [&sm] { sm.RetryMission(); };
  // The summary gets the whole button object, not just its handler, so it can act on the button as
  // well.
  sm.RetryButton = &retry.gameObject();

  // Every race records itself for its time slip.
  analysis::RaceRecorder* recorder = nullptr;
  // The recorder lives on an object of its own and not on the panel, which starts inactive. The
  // callback sets the pointer that `slip.recorder` copies below, so the spawn has to come first.
  s.Spawn("RaceRecorder", [&](GameObject& g) { recorder = &g.AddComponent<analysis::RaceRecorder>(); });
  auto& slip = stats.AddComponent<SlipPanel>();
  slip.recorder = recorder;
  // Must precede BuildSlipTab, which reads the open caption from these words while building.
  slip.words = SlipWordsOf(rig.content->texts);
  BuildSlipTab(rig, stats, slip);
  // Everything built under the panel is hidden with it, including the children left active above.
  stats.SetActive(false);
}

// Copies the rig's pointers as they stand at the time of the call, so the HUD, cameras, pause
// button, timer and summary must be built by then. A part added to the rig later would not reach
// either trigger.
void BuildFinishLines(RaceRig& rig) {
  // Both triggers get the same wiring and differ in two points: the camTrigger flag, and the audio
  // source that only the finish line receives.
  auto configure = [&](GameObject& o, bool camTrigger) {
    auto& f = o.AddComponent<FinishLine>();
    f.camTrigger = camTrigger;
    f.FinishCam = rig.finishCam;
    f.myMeter = rig.meter;
    f.EnemyMeter = rig.enemyMeter;
    f.MeterSpeed = 160.0f;
    f.WinClip = sounds::Win();
    f.LoseClip = sounds::Lose();
    // The race controls as one group; the pause button is not in it and is passed in a field of
    // its own below.
    f.UIContents = {rig.pedalPanel, rig.meterPanel, rig.progressPanel, rig.timerPanel, rig.gearButton, rig.nosButton};
    f.EnemyFill = rig.enemyFill;
    f.PlayerFill = rig.playerFill;
    f.FinishBackground = rig.finishBackground;
    f.WinSprite = rig.winBanner;
    f.LoseSprite = rig.loseBanner;
    f.GameStats = rig.summary;
    f.StatsCam = rig.statsCam;
    f.Timer = rig.timer;
    f.AdDelay = 2.5f;
    f.PauseButton = rig.pauseButton;
    f.PlayerActivator = rig.playerActivator;
    // The camera trigger holds the win and lose clips too, but gets no source here to play them
    // through.
    if (!camTrigger) o.AddComponent<AudioSource>();
  };
  configure(*rig.finish, false);
  configure(*rig.camTrigger, true);
}

}  // namespace zr::racescene
