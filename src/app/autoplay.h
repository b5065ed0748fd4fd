// The autoplay driver: drives a race like a player, by pressing the real controls at the moments
// a player would, never by setting state. It rides along across scene loads.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "race/analysis/time_slip.h"
#include "race/analysis/why.h"

namespace zr {

class Engine;
class GameObject;
class MeterScript;
class UIButton;

enum class DriveStyle { Perfect, Good, Late, Idle };

// What a race paid and how it went, as --report prints it.
struct RaceReport {
  std::string raceType;
  bool won = false;
  std::string raceTime;
  int perfectShifts = 0;
  bool perfectStart = false;
  int overallScore = 0;
  int gold = 0;
  int coinsBefore = 0, coinsAfter = 0;
  int goldBefore = 0, goldAfter = 0;
  std::string playerCar, enemyCar;
  int64_t runId = 0;  // the race's recording in the store; 0 (null) when it was not recorded
  // The race's time slip and what each decision cost; no slip when the race was not measured.
  std::optional<analysis::TimeSlip> slip;
  analysis::WhyReport why;
  bool replay = false;  // a recorded run watched again; it paid nothing

  std::string ToJson() const;
};

class Autoplay : public Component {
 public:
  DriveStyle style = DriveStyle::Perfect;
  bool retryOnce = false;   // after a lost race, press retry once
  uint64_t seed = 1;        // the good style's mix of judgements
  bool useNitrous = true;   // fire nitrous after the second shift (perfect and good styles)
  // The race to reach through the menus (street, ranking, boss, mostwanted or firstrun), as a
  // player taps their way to it; empty drives only a race someone else launched.
  std::string menuRace;
  std::optional<bool> win;  // replaces the launch's win draw of menuRace's races
  int racesWanted = 1;      // races of menuRace's kind before the driver is done

  // Set once the menu scene is back after the last race wanted (or the retried race), or when
  // the menus stopped the driver (failed()).
  bool finished() const { return finished_; }
  const RaceReport& report() const { return report_; }
  // One for each race, in the order they were run.
  const std::vector<RaceReport>& reports() const { return reports_; }
  int races() const { return races_; }
  // The menus kept the driver from its race: the change-car prompt (exit 3), a finished boss
  // ladder (exit 3) or nothing to tap (exit 4). failure() says which.
  bool failed() const { return exitCode_ != 0; }
  int exitCode() const { return exitCode_; }
  const std::string& failure() const { return failure_; }

  static constexpr double kGlanceSeconds = 0.6;  // a player looks at a screen before tapping
  static constexpr double kLostSeconds = 30.0;   // nothing to tap for this long: give up

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Zone { Early = 0, Perfect = 1, Late = 2 };

  void OnRaceScene();
  void DriveCountdown(MeterScript& meter);
  void DriveRace(MeterScript& meter);
  void HandleSummary();
  bool AcknowledgeTutorial();
  bool CloseAdScreen();
  Zone PickZone();
  bool InZone(MeterScript& meter, Zone zone, bool afterStart) const;

  // What the driver looks at, found once per scene load (weakly: the driver outlives scenes).
  struct Sight {
    Handle<MeterScript> meter;
    Handle<GameObject> pedal, shift, nos, stats;
    Handle<GameObject> steps[4];
  };
  void LookAround();
  void DriveMenus();
  bool TapNamed(const char* name);
  bool TapBackButton();
  void Fail(int code, std::string why);
  const char* WantedRaceType() const;

  Sight sight_;
  Random random_;
  RaceReport report_;
  std::string sceneName_;
  int sceneLoads_ = -1;
  int races_ = 0;
  bool inRace_ = false;
  bool holding_ = false;
  Zone launchZone_ = Zone::Perfect;
  Zone shiftZone_ = Zone::Perfect;
  int plannedGear_ = -1;
  int shiftsDone_ = 0;
  bool nitrousFired_ = false;
  float lastFill_ = 0.0f;
  double summarySince_ = -1.0;
  double pedalSeenAt_ = -1.0;
  double adSeenAt_ = -1.0;
  double panelSeenAt_ = -1.0;
  bool retried_ = false;
  bool finished_ = false;
  bool clickedOut_ = false;
  bool ackPending_ = false;
  std::vector<RaceReport> reports_;
  int wantedDone_ = 0;
  int64_t replayRunId_ = 0;  // of the race under way
  double lastMenuActionAt_ = -1.0;
  bool launchTapped_ = false;
  int exitCode_ = 0;
  std::string failure_;
  std::vector<UIButton*> buttons_;  // kept between frames: the search allocates nothing
};

// Why a most-wanted race has no criminal to fight: when the next one opens, or that the file is
// done until the next date.
std::string NoCriminalOpen(Engine& engine);

}  // namespace zr
