// One career level of the menu scene: its lock, its ladder of ten boss slots (character, ride,
// reward, challenge) and the player's progress along it, read from the saved state.
#pragma once
#include <array>
#include <string>

#include "career/career_data.h"
#include "career/oponent.h"
#include "platform/core/component.h"

namespace zr {

class CarsManager;

class MyBossSpecifications : public Component {
 public:
  template <class T>
  using Slots = std::array<T, kBossSlots>;

  CarsManager* carsmanager = nullptr;
  // Characters of slots 0 to 9.
  Oponent oponent1 = Oponent::DaraQuill;
  Oponent oponent2 = Oponent::DaraQuill;
  Oponent oponent3 = Oponent::DaraQuill;
  Oponent oponent4 = Oponent::DaraQuill;
  Oponent oponent5 = Oponent::DaraQuill;
  Oponent oponent6 = Oponent::DaraQuill;
  Oponent oponent7 = Oponent::DaraQuill;
  Oponent oponent8 = Oponent::DaraQuill;
  Oponent oponent9 = Oponent::DaraQuill;
  Oponent oponent10 = Oponent::DaraQuill;
  bool isAmLocked = true;
  bool isFinished = false;
  int LevelID = 1;
  Slots<int> OponentsID{};
  Slots<std::string> OponentsName;
  Slots<std::string> OponentsRideName;
  Slots<int> OponentRidelvl{};
  Slots<int> OponentsAge{};
  Slots<std::string> OponentsProfession;
  Slots<std::string> OponentsDriveStyle;
  Slots<std::string> OponentsStrenght;
  Slots<int> RaceReward{};
  Slots<int> CarsId{};
  bool isUpgradeReq = false;

 private:
  int PlayerCurrentCarScore = 0;

 public:
  int CurrentOponent = 0;
  Slots<bool> OponenetsBeat{};
  Slots<std::string> ChalangeStrings;

  // The band of the current slot for the current car, 0 easiest to 3 hardest; also sets
  // isUpgradeReq.
  int DifficulityLevelCalculation();
  // Saves the level as finished.
  void LevelComplete();
  // Marks the current slot beaten and moves on to the next; the ladder's saved slot is the
  // race summary's to write.
  void OponentDefaeted();

  // CurrentOponent as an index into the slot arrays: a value outside 0-9 (a damaged store, or
  // the step past the last slot) gives the nearest slot. The level warns when it loads such a
  // value and whenever its own operations stand the nearest slot in for it.
  int CurrentSlot() const;
  // The car score the last difficulty calculation used.
  int LastCarScore() const { return PlayerCurrentCarScore; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void AssignOponentId(Oponent oponent, int index);
};

// Sets the configured fields of a level from the career file: id, initial lock, the ten
// characters, rides, ride levels, rewards, cars and challenge texts.
void ConfigureLevel(MyBossSpecifications& level, const CareerLevelData& data);

// The difficulty band 0-3 of a car score against a ride level; sets *isUpgradeReq where the band
// says so and leaves it alone below 1 % of the ride level.
int DifficultyBand(int carScore, int rideLevel, bool* isUpgradeReq);

// A career level number used to pick one of the five levels, as an index 0-4: numbers outside
// 1-5 are clamped, with a warning.
int CareerLevelIndex(int level);

}  // namespace zr
