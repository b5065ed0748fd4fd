// The mission record: one race's set-up and outcome, carried between scenes in process-wide
// fields. Never saved; a restart brings back the initial values.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace zr {

class MissionManager : public Component {
 public:
  static inline int PlayerLevel = 0;
  static inline int SelectedSeason = 0;
  static inline int PlayerIndex = 0;
  static inline std::string PlayerCarName;
  static inline std::string PlayerCarCategory;
  static inline int PlayerCarScore = 0;
  static inline int EnemyIndex = 0;
  static inline std::string EnemyCarName;
  static inline std::string EnemyCarCategory;
  static inline int EnemyCarScore = 0;
  static inline bool isWin = true;
  static inline int NitroStage = 0;
  static inline int VinylReward = 0;
  static inline int RaceReward = 0;
  static inline std::string RaceType;
  static inline std::string OponentAvtar;
  static inline std::string OponentType;
  static inline int BossID = 0;
  static inline int CurrentOponent = 0;
  static inline bool isRaceWon = false;
  static inline int perfectShifts = 0;
  static inline bool isPerfectStart = false;
  static inline int GoldReward = 0;
  static inline int OverallScore = 0;
  static inline std::optional<std::string> RaceTime;
  static inline bool isBestTime = false;
  static inline bool isGoldReward = false;
  static inline bool isRacemenu = false;
  // The recorded run the race scene replays (no rewards, nothing saved); 0 in a race of the
  // player's. The menus clear it when they come back.
  static inline int64_t ReplayRunId = 0;

  // Back to the values a fresh process starts with (tests run many "processes" in one).
  static void Reset();
};

// The race types, exactly as stored and compared.
namespace RaceTypes {
inline constexpr const char* StreetRace = "StreetRace";
inline constexpr const char* RankingRace = "RankingRace";
inline constexpr const char* BossRace = "BossRace";
inline constexpr const char* MostWanted = "MostWanted";
inline constexpr const char* FirstRun = "FirstRun";
}  // namespace RaceTypes

}  // namespace zr
