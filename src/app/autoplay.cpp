#include "app/autoplay.h"

#include <cstdio>
#include <sstream>

#include "ads/house_ads.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"
#include "profile/saved_keys.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "race/finish/summary.h"
#include "race/meter/meter_script.h"

namespace zr {
namespace {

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
constexpr Window kBefore[] = {{0.517f, 0.531f}, {0.542f, 0.566f}, {0.58f, 0.7f}};

}  // namespace

std::string RaceReport::ToJson() const {
  std::ostringstream o;
  o << "{\"raceType\":" << Quote(raceType) << ",\"won\":" << (won ? "true" : "false") << ",\"raceTime\":" << Quote(raceTime)
    << ",\"perfectShifts\":" << perfectShifts << ",\"perfectStart\":" << (perfectStart ? "true" : "false")
    << ",\"overallScore\":" << overallScore << ",\"gold\":" << gold << ",\"coinsBefore\":" << coinsBefore
    << ",\"coinsAfter\":" << coinsAfter << ",\"goldBefore\":" << goldBefore << ",\"goldAfter\":" << goldAfter
    << ",\"playerCar\":" << Quote(playerCar) << ",\"enemyCar\":" << Quote(enemyCar) << "}";
  return o.str();
}

void Autoplay::Awake() { random_.Seed(seed); }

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
    if (sight_.meter) {
      OnRaceScene();
    } else if (inRace_ && sceneName_ == SceneNames::Garage) {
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
      inRace_ = false;
      finished_ = true;
    }
  }
  if (CloseAdScreen()) return;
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
  if (!inRace_) {
    report_.coinsBefore = engine().prefs().GetInt(keys::Coins);
    report_.goldBefore = engine().prefs().GetInt(keys::Gold);
  }
  inRace_ = true;
  ++races_;
  holding_ = false;
  plannedGear_ = -1;
  shiftsDone_ = 0;
  nitrousFired_ = false;
  summarySince_ = -1.0;
  pedalSeenAt_ = -1.0;
  clickedOut_ = false;
  launchZone_ = PickZone();
}

void Autoplay::DriveCountdown(MeterScript& meter) {
  GameObject* pedal = sight_.pedal.get();
  if (!pedal || !pedal->activeInHierarchy()) return;
  // A player reaches for the pedal a moment after it shows, once its own blip is over.
  const double now = engine().time().time;
  if (pedalSeenAt_ < 0) pedalSeenAt_ = now;
  if (now - pedalSeenAt_ < kReactionSeconds) return;
  ScriptedInput& input = engine().Get<ScriptedInput>();
  const float fill = meter.GasFill->fillAmount();
  const Window w = kBefore[static_cast<int>(launchZone_)];
  // Late drivers floor it; the others feather the pedal to hover in their window.
  bool want = launchZone_ == Zone::Late ? true : holding_ ? fill < w.high : fill < w.low;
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
  if (holding_) {
    input.ReleaseNow("GasPedal");
    holding_ = false;
  }
  GameObject* shift = sight_.shift.get();
  const float fill = meter.GasFill->fillAmount();
  const bool rising = fill > lastFill_;
  lastFill_ = fill;
  if (shift && shift->activeInHierarchy() && !meter.changingGear) {
    UIButton* button = shift->GetComponent<UIButton>();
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
  if (!screen || !screen->activeInHierarchy()) {
    adSeenAt_ = -1.0;
    return false;
  }
  const double now = engine().time().unscaledTime;
  if (adSeenAt_ < 0) adSeenAt_ = now;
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
    if (ok && !ackPending_ && now - panelSeenAt_ >= kReadingSeconds) {
      ackPending_ = engine().Get<ScriptedInput>().ClickObject(*ok);
    }
    return true;
  }
  ackPending_ = false;
  panelSeenAt_ = -1.0;
  return false;
}

void Autoplay::HandleSummary() {
  GameObject* stats = sight_.stats.get();
  if (!stats || !stats->activeInHierarchy() || clickedOut_) return;
  if (Summary* summary = stats->GetComponent<Summary>()) report_.gold = summary->Gold;
  const double now = engine().time().unscaledTime;
  if (summarySince_ < 0) summarySince_ = now;
  // Let the counters roll, as a player would watch them.
  if (now - summarySince_ < 2.0) return;
  GameObject* retry = stats->FindChild("Retry");
  GameObject* next = stats->FindChild("Continue");
  GameObject* target = next;
  if (retryOnce && !retried_ && retry && retry->activeInHierarchy()) {
    target = retry;
    retried_ = true;
  }
  if (target && engine().Get<ScriptedInput>().ClickObject(*target)) clickedOut_ = true;
}

}  // namespace zr
