/*
 * Holds the arithmetic and random draws behind a race launch and writes the outcome into the
 * static MissionManager record. A menu first asks for an opponent score, a reward and a win draw,
 * then passes them to the matching Fill function, which combines them with the car's score. The
 * Fill functions share small helpers for the player's car, its upgrades and the opponent's names.
 * They do not change the scene; the caller does that with the name from PickRaceScene.
 */
#include "menus/race/launch_rules.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/saturate.h"
#include "platform/store/pref_store.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr::launch {
namespace {

constexpr int kCareerLevels = 5;
constexpr int kOpponentScoreBelow = 10;   // C - 10 ..
constexpr int kOpponentScoreAbove = 9;    // .. C + 9
constexpr int kRankingScoreBelow = 20;    // the ranking launch's own draw: C - 20 .. C + 9
constexpr int kSceneDrawFaces = 10;

// Range leaves out its upper bound, so x runs from 0 to faces - 1 and the chance is the number of
// winners over faces. A winner equal to or above faces could not come up.
bool DrawIn(Random& random, int faces, std::initializer_list<int> winners) {
  const int x = random.Range(0, faces);
  return std::find(winners.begin(), winners.end(), x) != winners.end();
}

void RecordPlayer(const PlayerCar& car) {
  MissionManager::PlayerIndex = car.id;
  MissionManager::PlayerCarName = car.myName;
  MissionManager::PlayerCarScore = car.score;
  MissionManager::PlayerCarCategory = car.engineclass;
}

void RecordCarUpgrades(const PlayerCar& car) {
  // Every launcher passes here: a race launched is the player's own, never a replay.
  MissionManager::ReplayRunId = 0;
  MissionManager::NitroStage = car.nitrous;
  MissionManager::VinylReward = car.vinylReward;
}

// The pointer reaches into the caller's roster and is valid only while that vector lives and is
// not resized.
const RosterCar* At(const Roster& roster, int id) {
  if (id < 0 || id >= static_cast<int>(roster.size())) {
    Log::Warn("opponent car ", id, " is not in the catalogue; the race keeps the previous opponent's names");
    return nullptr;
  }
  return &roster[static_cast<std::size_t>(id)];
}

void RecordBandOpponent(const Roster& roster, int enemyId) {
  if (const RosterCar* e = At(roster, enemyId)) {
    MissionManager::EnemyCarCategory = e->engineclass;
    MissionManager::EnemyCarName = e->myName;
  }
}

}  // namespace

// The range test comes on top of the match, so a car level of 6 does not open a season 6.
bool CheckCarStatus(int carLevel, int season) { return season >= 1 && season <= kCareerLevels && carLevel == season; }

// The score stays tied to the car it was drawn for: 305 drawn against a 300 car is still 305 after
// switching to a 400 car, until the played flag is 1.
int OpponentScore(PrefStore& prefs, Random& random, const char* playedKey, const char* scoreKey, int carScore) {
  const bool played = saved::ReadInt(prefs, playedKey, 0) == 1;
  if (played || !prefs.HasKey(scoreKey)) {
    prefs.SetInt(scoreKey, random.Range(SaturatingSub(carScore, kOpponentScoreBelow), SaturatingAdd(carScore, kOpponentScoreAbove + 1)));
    // Clearing the flag keeps the new score for later calls; left at 1, it would cause a fresh
    // draw each time the sub-menu opens.
    prefs.SetInt(playedKey, 0);
  }
  return prefs.GetInt(scoreKey);
}

// An equal score counts as the easier race, as it does in RankingReward.
int StreetReward(int carScore, int opponentScore) {
  return carScore < opponentScore ? kStreetRewardHard : kStreetRewardEasy;
}

int RankingReward(int carScore, int opponentScore) {
  return carScore < opponentScore ? kRankingRewardHard : kRankingRewardEasy;
}

bool StreetWinDraw(Random& random) { return DrawIn(random, 20, {3, 6, 9, 11, 14, 16, 17, 18}); }
bool RankingWinDraw(Random& random) { return DrawIn(random, 18, {3, 6, 9, 11, 14, 16, 17}); }

bool BossWinDraw(Random& random, int band, bool isUpgradeReq) {
  // Tested before the upgrade flag, so band 0 wins even when an upgrade is suggested.
  if (band <= 0) return true;
  if (isUpgradeReq) return false;
  switch (band) {
    case 1: return DrawIn(random, 18, {3, 6, 9, 11, 14, 16});
    case 2: return DrawIn(random, 18, {3, 6, 9, 11});
    // Band 3 lands here, and so would any higher band.
    default: return DrawIn(random, 18, {3, 6, 9});
  }
}

bool DrawOpponentCar(Random& random, int playerLevel, int* enemyId) {
  // The test protects the band arithmetic below: level 2 gives Range(5, 10), cars 5 to 9, while
  // level 6 would ask for cars 25 to 29.
  if (playerLevel < 1 || playerLevel > kCareerLevels) return false;
  *enemyId = random.Range(kCarsPerBand * (playerLevel - 1), kCarsPerBand * playerLevel);
  MissionManager::EnemyIndex = *enemyId;
  return true;
}

bool FillStreet(const PlayerCar& car, const Roster& roster, Random& random, int playerLevel, int season,
                int opponentScore, int rideReward, bool menuWin, int* enemyId) {
  MissionManager::RaceType = RaceTypes::StreetRace;
  RecordPlayer(car);
  // The draw has to precede the name lookup. When the level is outside 1-5 nothing is drawn, and
  // the id the caller passed in is the one looked up.
  DrawOpponentCar(random, playerLevel, enemyId);
  MissionManager::EnemyCarScore = opponentScore;
  RecordBandOpponent(roster, *enemyId);
  RecordCarUpgrades(car);
  MissionManager::RaceReward = rideReward;
  // The menu's draw matters only when the car is outscored: 300 against 300 wins outright, 300
  // against 301 wins only with menuWin.
  const bool win = car.score >= opponentScore || menuWin;
  MissionManager::isWin = win;
  MissionManager::isGoldReward = false;
  MissionManager::PlayerLevel = playerLevel;
  MissionManager::SelectedSeason = season;
  return win;
}

bool FillRanking(const PlayerCar& car, const Roster& roster, Random& random, int playerLevel, int season,
                 int rideReward, bool menuWin, int* enemyId) {
  MissionManager::RaceType = RaceTypes::RankingRace;
  MissionManager::OponentAvtar = "none";
  MissionManager::OponentType = "RankRaceOponent";
  MissionManager::PlayerLevel = playerLevel;
  MissionManager::SelectedSeason = season;
  RecordPlayer(car);
  DrawOpponentCar(random, playerLevel, enemyId);
  // The record gets this fresh score, not the one the sub-menu showed. A car scoring 300 meets 280
  // to 309, and the 21 values up to 300 win without menuWin.
  const int a = random.Range(SaturatingSub(car.score, kRankingScoreBelow), SaturatingAdd(car.score, kOpponentScoreAbove + 1));
  MissionManager::EnemyCarScore = a;
  RecordBandOpponent(roster, *enemyId);
  RecordCarUpgrades(car);
  MissionManager::RaceReward = rideReward;
  const bool win = car.score >= a || menuWin;
  MissionManager::isWin = win;
  MissionManager::isGoldReward = false;
  return win;
}

// Slots count from 0, so these are the third, seventh and tenth bosses.
bool IsGoldBossSlot(int k) { return k == 2 || k == 6 || k == 9; }

bool FillBoss(const PlayerCar& car, const BossSlot& slot, bool win, int playerLevel, int season, int currentOponent,
              PrefStore& prefs) {
  MissionManager::RaceType = RaceTypes::BossRace;
  RecordPlayer(car);
  MissionManager::BossID = slot.k;
  MissionManager::isGoldReward = IsGoldBossSlot(slot.k);
  MissionManager::EnemyIndex = slot.CarsId;
  MissionManager::EnemyCarScore = slot.OponentRidelvl;
  MissionManager::EnemyCarName = slot.OponentsRideName;
  // A BossSlot carries no engine class, so the opponent is recorded in the player's own.
  MissionManager::EnemyCarCategory = car.engineclass;
  MissionManager::RaceReward = slot.RaceReward;
  // The first boss of season 1 is won whatever the scores. Elsewhere a car below the boss's ride
  // level needs the win argument.
  const bool isWin = (slot.k == 0 && season == 1) || car.score >= slot.OponentRidelvl || win;
  MissionManager::isWin = isWin;
  RecordCarUpgrades(car);
  MissionManager::PlayerLevel = playerLevel;
  MissionManager::SelectedSeason = season;
  MissionManager::CurrentOponent = currentOponent;
  const int boost = saved::ReadInt(prefs, keys::PowerBonus, 0);
  // Spent at launch, whatever the win flag: a count of 3 becomes 2, and 0 is left alone so that it
  // cannot turn negative.
  if (boost > 0) prefs.SetInt(keys::PowerBonus, boost - 1);
  return isWin;
}

bool FillMostWanted(const PlayerCar& car, const Roster& roster, int season, int criminalId, const CriminalSlot* slot,
                    int* enemyId) {
  // A launch without a known criminal would race the previous race's opponent.
  if (criminalId < 1 || criminalId > 3 || slot == nullptr) {
    Log::Warn("most-wanted launch for criminal ", criminalId, ", which is no slot of 1-3; nothing launched");
    return false;
  }
  MissionManager::PlayerCarScore = car.score;
  MissionManager::SelectedSeason = season;
  MissionManager::RaceReward = slot->myReward;
  *enemyId = slot->myID;
  MissionManager::EnemyIndex = slot->myID;
  MissionManager::OponentAvtar = "criminal_" + std::to_string(slot->myspriteID);
  MissionManager::isGoldReward = criminalId == 3;
  MissionManager::OponentType = "Medium";
  MissionManager::RaceType = RaceTypes::MostWanted;
  MissionManager::isWin = true;
  RecordCarUpgrades(car);
  // Takes CarName, where street and ranking opponents are recorded under myName.
  if (const RosterCar* e = At(roster, *enemyId)) MissionManager::EnemyCarName = e->CarName;
  return true;
}

std::string PickRaceScene(Random& random, const std::string& gameScene, const std::string& runwayScene) {
  // Five of the ten values are even: a draw of 4 gives gameScene, a draw of 7 gives runwayScene.
  return random.Range(0, kSceneDrawFaces) % 2 == 0 ? gameScene : runwayScene;
}

}  // namespace zr::launch
