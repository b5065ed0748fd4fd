// The five career levels as data/career.json gives them: each level's id, name and initial lock,
// and its ladder of ten boss slots (character, ride, ride level, reward, car, challenge text).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "career/oponent.h"
#include "cars/data_file.h"

namespace zr {

inline constexpr int kCareerLevels = 5;
inline constexpr int kBossSlots = 10;

// The name a character goes by in the data file ("DaraQuill").
const char* OponentName(Oponent oponent);

// One slot of a ladder; the fields are that slot's entries of the career level's arrays.
struct BossSlotData {
  Oponent oponent = Oponent::DaraQuill;
  std::string OponentsRideName;  // display name of the opponent's car
  int OponentRidelvl = 0;        // car score the opponent drives with
  int RaceReward = 0;            // coins for beating the slot
  int CarsId = 0;                // the opponent's car in the catalogue and the race scene
  std::string ChalangeStrings;   // challenge text of the boss menu
};

struct CareerLevelData {
  int LevelID = 1;
  std::string name;
  bool isAmLocked = true;  // before the unlock rule of the saved current level applies
  std::array<BossSlotData, kBossSlots> bosses;
};

struct CareerData {
  std::vector<CareerLevelData> levels;  // index = LevelID - 1
};

// Reads and checks data/career.json; slot car ids must lie below carCount.
DataResult<CareerData> LoadCareer(const std::string& path, int carCount);

}  // namespace zr
