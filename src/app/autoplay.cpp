/*
 * Plays the game unattended, through scripted input, and records a report of each race. Update
 * notices a scene load by the engine's load count, looks the scene's objects up once into sight_,
 * and from then on acts on what is showing: an ad, the menus, a tutorial panel, the countdown, the
 * race or the summary. A report is opened when a race scene loads and completed when the garage
 * loads after it. The run ends when enough wanted races are done, or when Fail stores an exit code
 * and a reason; either way finished_ stops further updates.
 */
#include "app/autoplay.h"

#include <cstdio>
#include <sstream>

#include "ads/house_ads.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/oponents_manager.h"
#include "app/tap_queue.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "race/analysis/run_log.h"
#include "race/finish/slip_panel.h"
#include "race/finish/summary.h"
#include "race/meter/meter_script.h"

namespace zr {
namespace {

// Puts a backslash before quotes and backslashes, so a"b comes out as "a\"b".
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Fill windows a player aims for, inside each zone's bounds, before and after the start.
struct Window {
  float low, high;
};
constexpr double kReactionSeconds = 0.4;
constexpr double kReadingSeconds = 1.5;
// Indexed by the Zone value, so the rows must keep the order of that enum. InZone relies on the
// same numbering for the meter's colours and zones.
constexpr Window kBefore[] = {{0.517f, 0.531f}, {0.542f, 0.566f}, {0.58f, 0.7f}};

}  // namespace

std::string RaceReport::ToJson() const {
  std::ostringstream o;
  o << "{\"raceType\":" << Quote(raceType) << ",\"won\":" << (won ? "true" : "false") << ",\"raceTime\":" << Quote(raceTime)
    << ",\"perfectShifts\":" << perfectShifts << ",\"perfectStart\":" << (perfectStart ? "true" : "false")
    << ",\"overallScore\":" << overallScore << ",\"gold\":" << gold << ",\"coinsBefore\":" << coinsBefore
    << ",\"coinsAfter\":" << coinsAfter << ",\"goldBefore\":" << goldBefore << ",\"goldAfter\":" << goldAfter
    << ",\"playerCar\":" << Quote(playerCar) << ",\"enemyCar\":" << Quote(enemyCar);
  o << ",\"runId\":";
  // An id of 0 means no recorded run is known, and it is written as null.
  if (runId > 0) {
    o << runId;
  } else {
    o << "null";
  }
  // Spliced in between commas, so SlipReportJson has to give bare members, not an object in
  // braces. Without a slip it gets a null pointer and the reason.
  o << "," << SlipReportJson(slip ? &*slip : nullptr, why);
  o << ",\"replay\":" << (replay ? "true" : "false");
  o << "}";
  return o.str();
}

void Autoplay::Awake() { random_.Seed(seed); }

// Only the Good style draws a number: below 6 gives Perfect, 6 to 8 Early and anything higher
// Late. The other styles leave the random sequence untouched, and Idle falls through to Perfect.
Autoplay::Zone Autoplay::PickZone() {
  switch (style) {
    case DriveStyle::Perfect: return Zone::Perfect;
    case DriveStyle::Late: return Zone::Late;
    case DriveStyle::Good: {
      int d = random_.Range(0, 10);
      return d < 6 ? Zone::Perfect : d < 9 ? Zone::Early : Zone::Late;
    }
    case DriveStyle::Idle: break;
  }
  return Zone::Perfect;
}

bool Autoplay::InZone(MeterScript& meter, Zone zone, bool afterStart) const {
  // A player goes by the colour the dial shows.
  const glm::vec4& shown = meter.GasFill->color;
  // Colour and fill must both agree on the zone; afterStart picks which set of zone bounds the
  // fill is judged by.
  return MeterScript::SameColor(shown, meter.FillColors[static_cast<size_t>(zone)]) &&
         MeterScript::ZoneOf(meter.GasFill->fillAmount(), afterStart) == static_cast<int>(zone);
}

void Autoplay::Update() {
  Scene* scene = engine().activeScene();
  if (!scene || finished_) return;
  // A retried race reloads the same scene, so go by loads rather than names.
  if (engine().sceneLoadCount() != sceneLoads_) {
    sceneLoads_ = engine().sceneLoadCount();
    sceneName_ = scene->name();
    LookAround();
    // A meter in the scene is what marks it as a race; no scene name is checked.
    if (sight_.meter) {
      OnRaceScene();
    } else if (inRace_ && sceneName_ == SceneNames::Garage) {
      // The garage loading after a race is the moment the balances are read again, to stand beside
      // those OnRaceScene took beforehand.
      report_.coinsAfter = engine().prefs().GetInt(keys::Coins);
      report_.goldAfter = engine().prefs().GetInt(keys::Gold);
      report_.raceType = MissionManager::RaceType;
      report_.won = MissionManager::isRaceWon;
      report_.raceTime = MissionManager::RaceTime.value_or("");
      report_.perfectShifts = MissionManager::perfectShifts;
      report_.perfectStart = MissionManager::isPerfectStart;
      report_.overallScore = MissionManager::OverallScore;
      report_.playerCar = MissionManager::PlayerCarName;
      report_.enemyCar = MissionManager::EnemyCarName;
      const analysis::RunLog* log = engine().FindObjectOfType<analysis::RunLog>();
      // A replay's race is the run it replays; the menus may clear the record's id on their way in.
      report_.runId = report_.replay ? replayRunId_ : log ? log->lastRunId() : 0;
      reports_.push_back(report_);
      inRace_ = false;
      // Races of another type are reported but not counted, such as a first-run race met on the
      // way to a street race. With no menuRace set, the first race back in the garage ends the
      // run.
      if (report_.raceType == WantedRaceType()) ++wantedDone_;
      finished_ = menuRace.empty() || wantedDone_ >= racesWanted;
    } else if (launchTapped_ && sceneName_ == SceneNames::Loader) {
      // The launcher has filled the record by the time its loader shows; the race reads it later.
      if (win && MissionManager::RaceType == WantedRaceType()) MissionManager::isWin = *win;
      launchTapped_ = false;
    }
    // Restarts the wait in DriveMenus, so a fresh scene gets its glance before the first tap.
    lastMenuActionAt_ = -1.0;
    if (finished_) return;
  }
  // Comes before everything else, because an ad can cover the menus as well as a race, and nothing
  // beneath it can be tapped.
  if (CloseAdScreen()) return;
  if (!inRace_ && !menuRace.empty() && sceneName_ == SceneNames::Garage) {
    DriveMenus();
    return;
  }
  // The Idle style leaves pedal, shift and nitrous alone, yet still clicks through the summary so
  // that the run can go on.
  if (!inRace_ || style == DriveStyle::Idle) {
    if (inRace_) HandleSummary();
    return;
  }
  if (AcknowledgeTutorial()) return;
  MeterScript* meter = sight_.meter.get();
  if (!meter || !meter->GasFill) return;
  if (!meter->launched) {
    DriveCountdown(*meter);
  } else {
    DriveRace(*meter);
  }
  HandleSummary();
}

// Runs once per scene load, so the per-frame code need not search by name. Handles are kept, not
// pointers, and users check get() for null because an object may be missing or gone.
void Autoplay::LookAround() {
  sight_ = {};
  Engine& e = engine();
  auto find = [&e](const char* name) { return e.Find(name) ? e.Find(name)->handle() : Handle<GameObject>(); };
  if (GameObject* panel = e.Find("MeterPanel"))
    if (MeterScript* m = panel->GetComponent<MeterScript>()) sight_.meter = m->handle<MeterScript>();
  sight_.pedal = find("GasPedalPanel");
  sight_.shift = find("ShiftButton");
  sight_.nos = find("NosButton");
  sight_.stats = find("GameStats");
  const char* steps[] = {"Step_1", "Step_2", "Step_3", "Step_4"};
  for (int i = 0; i < 4; ++i) sight_.steps[i] = find(steps[i]);
}

void Autoplay::OnRaceScene() {
  // A retry loads the race again with inRace_ still true, so the balances from before the first
  // attempt are kept and the report covers both attempts.
  if (!inRace_) {
    report_ = {};
    report_.coinsBefore = engine().prefs().GetInt(keys::Coins);
    report_.goldBefore = engine().prefs().GetInt(keys::Gold);
  }
  replayRunId_ = MissionManager::ReplayRunId;
  report_.replay = replayRunId_ != 0;
  inRace_ = true;
  ++races_;
  holding_ = false;
  // No gear matches -1, so DriveRace picks a zone for the first shift.
  plannedGear_ = -1;
  shiftsDone_ = 0;
  nitrousFired_ = false;
  summarySince_ = -1.0;
  pedalSeenAt_ = -1.0;
  clickedOut_ = false;
  // Chosen once per attempt; the whole countdown aims for this zone.
  launchZone_ = PickZone();
}

void Autoplay::DriveCountdown(MeterScript& meter) {
  GameObject* pedal = sight_.pedal.get();
  if (!pedal || !pedal->activeInHierarchy()) return;
  // A player reaches for the pedal a moment after it shows, once its own blip is over.
  const double now = engine().time().time;
  // A negative time means the pedal has not been seen yet in this attempt.
  if (pedalSeenAt_ < 0) pedalSeenAt_ = now;
  if (now - pedalSeenAt_ < kReactionSeconds) return;
  ScriptedInput& input = engine().Get<ScriptedInput>();
  const float fill = meter.GasFill->fillAmount();
  // The two edges stop the pedal from flickering. With a window of 0.517 to 0.531 it is pressed
  // below 0.517, held until the fill reaches 0.531, then left alone until the fill drops under
  // 0.517 again.
  const Window w = kBefore[static_cast<int>(launchZone_)];
  // Late drivers floor it; the others feather the pedal to hover in their window.
  bool want = launchZone_ == Zone::Late ? true : holding_ ? fill < w.high : fill < w.low;
  // Input is sent only on a change, so each press is matched by one release.
  if (want != holding_) {
    if (want) {
      input.PressNow("GasPedal");
    } else {
      input.ReleaseNow("GasPedal");
    }
    holding_ = want;
  }
}

void Autoplay::DriveRace(MeterScript& meter) {
  ScriptedInput& input = engine().Get<ScriptedInput>();
  // The pedal may still be held from the countdown when the car launches; it is let go once here.
  if (holding_) {
    input.ReleaseNow("GasPedal");
    holding_ = false;
  }
  GameObject* shift = sight_.shift.get();
  const float fill = meter.GasFill->fillAmount();
  // Shifts are made only while the fill climbs, since a falling one can pass through the same
  // zone.
  const bool rising = fill > lastFill_;
  lastFill_ = fill;
  if (shift && shift->activeInHierarchy() && !meter.changingGear) {
    UIButton* button = shift->GetComponent<UIButton>();
    // One zone is picked per gear and kept until the click, so the target does not change from
    // frame to frame.
    if (plannedGear_ != meter.currentGear) {
      plannedGear_ = meter.currentGear;
      shiftZone_ = PickZone();
    }
    if (button && button->interactable && button->touchEnabled && rising && InZone(meter, shiftZone_, true)) {
      input.ClickNow("Shift");
      plannedGear_ = -1;
      ++shiftsDone_;
    }
  }
  // Fired once per attempt, from third gear up. The flag is set only after a click, so a button
  // that is still hidden is tried again on later frames.
  if (useNitrous && !nitrousFired_ && style != DriveStyle::Late && meter.currentGear >= 3) {
    GameObject* nos = sight_.nos.get();
    if (nos && nos->activeInHierarchy()) {
      input.ClickNow("Nitrous");
      nitrousFired_ = true;
    }
  }
}

// A full-screen ad covers everything; a player taps its close button after a moment.
bool Autoplay::CloseAdScreen() {
  HouseAds* ads = engine().TryGet<HouseAds>();
  GameObject* screen = ads ? ads->screen() : nullptr;
  // Forgetting the time here gives the next ad its own full wait.
  if (!screen || !screen->activeInHierarchy()) {
    adSeenAt_ = -1.0;
    return false;
  }
  const double now = engine().time().unscaledTime;
  if (adSeenAt_ < 0) adSeenAt_ = now;
  // The clock restarts after each tap, so a screen that stays up is tapped again a second later.
  // Unscaled time is used so the wait also passes while the game is stopped.
  if (now - adSeenAt_ >= 1.0) {
    if (GameObject* close = screen->FindChild("Panel/Close")) engine().Get<ScriptedInput>().ClickObject(*close);
    adSeenAt_ = now;
  }
  return true;
}

// A tutorial panel freezes the race until the player, having read it, taps its button.
bool Autoplay::AcknowledgeTutorial() {
  const double now = engine().time().unscaledTime;
  for (const Handle<GameObject>& step : sight_.steps) {
    GameObject* panel = step.get();
    if (!panel || !panel->activeInHierarchy()) continue;
    if (panelSeenAt_ < 0) panelSeenAt_ = now;
    GameObject* ok = panel->FindChild("Ok");
    // Once a tap is accepted, ackPending_ prevents a second one while the panel is still showing.
    // A refused tap leaves it false and is tried again next frame.
    if (ok && !ackPending_ && now - panelSeenAt_ >= kReadingSeconds) {
      ackPending_ = engine().Get<ScriptedInput>().ClickObject(*ok);
    }
    return true;
  }
  ackPending_ = false;
  panelSeenAt_ = -1.0;
  return false;
}

const char* Autoplay::WantedRaceType() const {
  if (menuRace == "street") return RaceTypes::StreetRace;
  if (menuRace == "ranking") return RaceTypes::RankingRace;
  if (menuRace == "boss") return RaceTypes::BossRace;
  if (menuRace == "mostwanted") return RaceTypes::MostWanted;
  if (menuRace == "firstrun") return RaceTypes::FirstRun;
  return "";
}

// Explains why no chase can start: the first unbusted slot still on its timer gives its opening
// time. If there is none, the file counts as done and is named by the first ten characters of its
// start date.
std::string NoCriminalOpen(Engine& engine) {
  const OponentsManager* file = engine.FindObjectOfType<OponentsManager>();
  if (!file) return "no criminal is open: the menus hold no most-wanted file";
  for (int id = 1; id <= 3; ++id) {
    const CriminalDetails* slot = file->Slot(id);
    if (slot && slot->isTimer && !slot->isBusted)
      return "no criminal is open: criminal " + std::to_string(id) + " opens at " + slot->AvailableDate.ToString();
  }
  return "no criminal is open: the file of " + file->FileStartDate.ToString().substr(0, 10) +
         " is done until the next date";
}

// Code 3 is used when the state of the game bars the race, and code 4 when the driver finds no way
// to it.
void Autoplay::Fail(int code, std::string why) {
  exitCode_ = code;
  failure_ = std::move(why);
  finished_ = true;
}

// False for a missing, hidden or disabled button, which lets DriveMenus use the call as a test and
// an action in one.
bool Autoplay::TapNamed(const char* name) {
  GameObject* o = engine().Find(name);
  if (!o || !o->activeInHierarchy()) return false;
  UIButton* b = o->GetComponent<UIButton>();
  if (!b || !b->interactable) return false;
  return engine().Get<ScriptedInput>().ClickObject(*o);
}

// Any other screen (the garage the assistant opens, say) is left by its own back button.
bool Autoplay::TapBackButton() {
  TappableButtons(engine(), buttons_);
  for (UIButton* b : buttons_) {
    const std::string& name = b->gameObject().name();
    // Matches names that begin with "BackButton." and passes over the main menu's own, which would
    // lead away from the race.
    if (name.rfind("BackButton.", 0) == 0 && name != "BackButton.MainMenu")
      return engine().Get<ScriptedInput>().ClickObject(b->gameObject());
  }
  return false;
}

// The way a player takes from wherever the menu scene opens to the race wanted: the first-run
// panel and the assistant when a fresh profile shows them, then main menu, race, sub-menu, play.
void Autoplay::DriveMenus() {
  Engine& e = engine();
  const double now = e.time().unscaledTime;
  if (lastMenuActionAt_ < 0) lastMenuActionAt_ = now;
  if (now - lastMenuActionAt_ < kGlanceSeconds) return;
  auto shown = [&e](const char* name) {
    GameObject* o = e.Find(name);
    return o && o->activeInHierarchy();
  };
  // This prompt ends the run, with its text as the reason, because the driver does not change
  // cars.
  if (GameObject* prompt = e.Find("ChangeCarPopUp"); prompt && prompt->activeInHierarchy()) {
    std::string message;
    for (UILabel* label : prompt->GetComponentsInChildren<UILabel>()) {
      // The buttons' captions are not the message.
      GameObject* holder = label->gameObject().parent();
      if (label->text().empty() || (holder && holder->GetComponent<UIButton>())) continue;
      message += (message.empty() ? "" : " ") + label->text();
    }
    Fail(3, "the change-car prompt: " + message);
    return;
  }
  struct Way {
    const char* race;
    const char* button;  // on the season screen
    const char* card;
    const char* play;
  };
  // The null play entry sends most-wanted races to the criminal slots instead of a play button.
  // "firstrun" has no row, so way stays null for it.
  static constexpr Way kWays[] = {{"street", "StreetRace", "StreetRaceMenu", "PlayStreetRace"},
                                  {"ranking", "RankingRace", "RankingMenu", "PlayRankingRace"},
                                  {"boss", "BossRace", "BossRaceMenu", "PlayBossRace"},
                                  {"mostwanted", "MostWanted", "CriminalMenu", nullptr}};
  const Way* way = nullptr;
  for (const Way& w : kWays)
    if (menuRace == w.race) way = &w;
  // The order matters: pop-ups and first-run panels are answered before the screens they may
  // cover, and the back button is the last resort. launchTapped_ is set where a tap starts a race,
  // so that Update can apply the wanted result at the loader.
  bool acted = false;
  if (shown("UpgradeReqPopUp")) {
    // A suggested upgrade is answered as a player who races anyway answers it.
    acted = launchTapped_ = TapNamed("RaceAnyway");
  } else if (shown("FirstRun")) {
    acted = launchTapped_ = TapNamed("PlayTutorialRace");
  } else if (shown("Assistant_1st_Menu")) {
    acted = TapNamed("ToGarage");
  } else if (!way) {
    // The tutorial is over and it was the race wanted: nothing more to reach.
    Fail(4, "the menus do not lead to a '" + menuRace + "' race from here");
    return;
  } else if (!way->play && shown(way->card)) {
    // The criminal view: the first slot open for a chase, else say when the next one opens.
    static constexpr const char* kFights[] = {"FightCriminal.1", "FightCriminal.2", "FightCriminal.3"};
    for (const char* fight : kFights)
      if (!acted && TapNamed(fight)) acted = launchTapped_ = true;
    if (!acted) {
      Fail(3, NoCriminalOpen(e));
      return;
    }
  } else if (way->play && shown(way->card) && TapNamed(way->play)) {
    acted = launchTapped_ = true;
  } else if (shown("RaceMenu")) {
    // For a boss race, a hidden race button beside a shown "DisabledButton" means the career level
    // has no boss left, so the run ends instead of waiting.
    if (menuRace == "boss" && !shown(way->button) && shown("DisabledButton")) {
      Fail(3, "career level " + std::to_string(saved::ReadInt(e.prefs(), keys::CurrentLevel, 1)) +
                  " is finished: its bosses are all beaten");
      return;
    }
    acted = TapNamed(way->button);
  } else if (shown("MainMenu")) {
    acted = TapNamed("Race");
  } else {
    acted = TapBackButton();
  }
  if (acted) {
    // Only a successful tap restarts the clock. Without one the driver tries again every frame
    // until kLostSeconds have passed since the last, then gives up and lists the buttons it could
    // see.
    lastMenuActionAt_ = now;
  } else if (now - lastMenuActionAt_ >= kLostSeconds) {
    TappableButtons(e, buttons_);
    std::string names;
    for (UIButton* b : buttons_) names += (names.empty() ? "" : ", ") + b->gameObject().name();
    Fail(4, "the autoplay driver found no way to a '" + menuRace + "' race; buttons shown: " + names);
  }
}

void Autoplay::HandleSummary() {
  GameObject* stats = sight_.stats.get();
  if (!stats || !stats->activeInHierarchy() || clickedOut_) return;
  // Read on every frame the summary is up, so the report keeps the value from the moment of
  // leaving.
  if (Summary* summary = stats->GetComponent<Summary>()) report_.gold = summary->Gold;
  const double now = engine().time().unscaledTime;
  if (summarySince_ < 0) summarySince_ = now;
  // Let the counters roll, as a player would watch them.
  if (now - summarySince_ < 2.0) return;
  GameObject* retry = stats->FindChild("Retry");
  GameObject* next = stats->FindChild("Continue");
  GameObject* target = next;
  // retried_ is not reset between races, so a run retries one race at most; otherwise the summary
  // is left by Continue.
  if (retryOnce && !retried_ && retry && retry->activeInHierarchy()) {
    target = retry;
    retried_ = true;
  }
  if (target && engine().Get<ScriptedInput>().ClickObject(*target)) {
    // Set only when the click is accepted, so a refused one is repeated next frame. The slip is
    // copied right away, while the summary's objects still exist.
    clickedOut_ = true;
    if (SlipPanel* slip = stats->GetComponent<SlipPanel>(); slip && slip->Measure()) {
      report_.slip = slip->slip();
      report_.why = slip->why();
    }
  }
}

}  // namespace zr
