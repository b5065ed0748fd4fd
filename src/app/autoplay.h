// The autoplay driver: drives a race like a player, by pressing the real controls at the moments
// a player would, never by setting state. It rides along across scene loads.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"

namespace zr {

class GameObject;
class MeterScript;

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

  std::string ToJson() const;
};

class Autoplay : public Component {
 public:
  DriveStyle style = DriveStyle::Perfect;
  bool retryOnce = false;   // after a lost race, press retry once
  uint64_t seed = 1;        // the good style's mix of judgements
  bool useNitrous = true;   // fire nitrous after the second shift (perfect and good styles)

  // Set once the menu scene is back after the race (or the retried race).
  bool finished() const { return finished_; }
  const RaceReport& report() const { return report_; }
  int races() const { return races_; }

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
};

}  // namespace zr
