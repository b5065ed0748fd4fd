// The rules every race launch follows, in one place for the race menu's launchers and the
// command line: the entry check, the sub-menus' opponent scores, rewards and win draws, the
// opponent car band, what each launch writes into the mission record, and the race scene draw.
#pragma once
#include <string>
#include <vector>

namespace zr {

class PrefStore;
class Random;

namespace launch {

// Rewards of the street and ranking sub-menus: the higher one when the opponent outscores the car.
inline constexpr int kStreetRewardHard = 1625;
inline constexpr int kStreetRewardEasy = 1525;
inline constexpr int kRankingRewardHard = 1265;
inline constexpr int kRankingRewardEasy = 985;
inline constexpr int kCarsPerBand = 5;

// The player's current car as a launch reads it.
struct PlayerCar {
  int id = 0;
  std::string myName;
  std::string engineclass;
  int CarLevel = 1;
  int score = 0;        // C_CarScore
  int nitrous = 0;      // Nitrous_Stage
  int vinylReward = 0;  // RewardMoney of the vinyl it wears
};

// What the record names of an opponent car; index = car id.
struct RosterCar {
  std::string CarName;
  std::string myName;
  std::string engineclass;
};
using Roster = std::vector<RosterCar>;

// One boss slot of the current career level.
struct BossSlot {
  int k = 0;  // the slot, 0-9
  int CarsId = 0;
  int OponentRidelvl = 0;
  std::string OponentsRideName;
  int RaceReward = 0;
};

// One most-wanted criminal slot.
struct CriminalSlot {
  int myID = 0;
  int myReward = 0;
  int myspriteID = 0;
};

// The car may enter a race of season s (1-5) only when its car level is s.
bool CheckCarStatus(int carLevel, int season);

// The street or ranking opponent's score: kept in the store until a race of that kind has been
// won since it was drawn (or it is missing), then drawn from C - 10 to C + 9.
int OpponentScore(PrefStore& prefs, Random& random, const char* playedKey, const char* scoreKey, int carScore);
int StreetReward(int carScore, int opponentScore);
int RankingReward(int carScore, int opponentScore);
// The sub-menus' win draws: 8 in 20 (street), 7 in 18 (ranking).
bool StreetWinDraw(Random& random);
bool RankingWinDraw(Random& random);
// The boss sub-menu's win draw for a difficulty band: band 0 always wins and draws nothing; a
// suggested upgrade never wins and draws nothing; otherwise 6, 4 or 3 in 18 for bands 1, 2, 3.
bool BossWinDraw(Random& random, int band, bool isUpgradeReq);

// One draw in the five cars of career level `playerLevel`; outside 1-5 nothing is drawn and
// false is returned, *enemyId and the record's EnemyIndex unchanged.
bool DrawOpponentCar(Random& random, int playerLevel, int* enemyId);

// The launches. Each fills the mission record as its race needs and returns the win flag the
// menu keeps; none switches scene.
bool FillStreet(const PlayerCar& car, const Roster& roster, Random& random, int playerLevel, int season,
                int opponentScore, int rideReward, bool menuWin, int* enemyId);
bool FillRanking(const PlayerCar& car, const Roster& roster, Random& random, int playerLevel, int season,
                 int rideReward, bool menuWin, int* enemyId);
// Also uses one quick-boost race ("P_PowerBonus") when some are left.
bool FillBoss(const PlayerCar& car, const BossSlot& slot, bool win, int playerLevel, int season, int currentOponent,
              PrefStore& prefs);
// Does nothing and returns false for a criminal id outside 1-3 (or no slot for it).
bool FillMostWanted(const PlayerCar& car, const Roster& roster, int season, int criminalId, const CriminalSlot* slot,
                    int* enemyId);

// Gold is paid for boss slots 2, 6 and 9 and for the third criminal.
bool IsGoldBossSlot(int k);

// The race scene: `gameScene` on an even draw of 0-9, `runwayScene` on an odd one.
std::string PickRaceScene(Random& random, const std::string& gameScene, const std::string& runwayScene);

}  // namespace launch
}  // namespace zr
