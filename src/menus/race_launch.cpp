#include "menus/race_launch.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "profile/saved_state.h"
#include "content/game_content.h"

namespace zr {
namespace {

bool DrawIn(Random& random, int range, std::initializer_list<int> winners) {
  int x = random.Range(0, range);
  for (int w : winners)
    if (x == w) return true;
  return false;
}

struct CurrentCar {
  const CarData* data = nullptr;
  int id = 0;
  int score = 0;
  int nitrous = 0;
  int vinylReward = 0;
};

CurrentCar ReadCurrentCar(PrefStore& prefs, const GameContent& content, std::string* error) {
  CurrentCar car;
  car.id = saved::ReadInt(prefs, keys::PlayerCarId, 0);
  if (car.id < 0 || car.id >= static_cast<int>(content.catalog.cars.size())) {
    *error = "the saved current car " + std::to_string(car.id) + " is not in the catalogue";
    return car;
  }
  car.data = &content.catalog.cars[static_cast<size_t>(car.id)];
  const std::string& name = car.data->CarName;
  car.score = saved::ReadInt(prefs, keys::car::Score(name), car.data->C_Car_Score);
  car.nitrous = saved::ReadInt(prefs, keys::car::Stage(name, static_cast<int>(UpgradeKind::Nitrous)), 0);
  int vinyl = saved::ReadInt(prefs, keys::car::CurrentVinylId(name), 0);
  if (vinyl < 0 || vinyl >= static_cast<int>(car.data->vinyls.size())) {
    Log::Warn("car '", name, "' wears vinyl ", vinyl, ", which it does not have; no vinyl reward");
  } else {
    car.vinylReward = car.data->vinyls[static_cast<size_t>(vinyl)].RewardMoney;
  }
  return car;
}

void SetPlayer(const CurrentCar& car) {
  MissionManager::PlayerIndex = car.id;
  MissionManager::PlayerCarName = car.data->myName;
  MissionManager::PlayerCarScore = car.score;
  MissionManager::PlayerCarCategory = car.data->engineclass;
  MissionManager::NitroStage = car.nitrous;
  MissionManager::VinylReward = car.vinylReward;
}

void SetOpponentFromBand(Random& random, const GameContent& content, int level) {
  if (level < 1 || level > kCarLevels) return;
  int enemy = random.Range(kCarsPerLevel * (level - 1), kCarsPerLevel * level);
  const CarData& e = content.catalog.cars[static_cast<size_t>(enemy)];
  MissionManager::EnemyIndex = enemy;
  MissionManager::EnemyCarName = e.myName;
  MissionManager::EnemyCarCategory = e.engineclass;
}

// The street and ranking menus keep their opponent's score until a race of that kind is won.
int OpponentScore(PrefStore& prefs, Random& random, const char* playedKey, const char* scoreKey, int carScore) {
  if (!prefs.HasKey(playedKey)) prefs.SetInt(playedKey, 0);
  if (prefs.GetInt(playedKey) == 1 || !prefs.HasKey(scoreKey)) {
    prefs.SetInt(scoreKey, random.Range(carScore - 10, carScore + 10));
    prefs.SetInt(playedKey, 0);
  }
  return prefs.GetInt(scoreKey);
}

std::string PickRaceScene(Random& random) { return random.Range(0, 10) % 2 == 0 ? SceneNames::MiamiDrag : SceneNames::Runway; }

}  // namespace

RaceLaunch LaunchRace(Engine& engine, const GameContent& content, const std::string& race, std::optional<bool> win) {
  RaceLaunch out;
  PrefStore& prefs = engine.prefs();
  Random& random = engine.random();

  if (race == "firstrun") {
    MissionManager::RaceType = RaceTypes::FirstRun;
    MissionManager::PlayerIndex = 13;
    MissionManager::EnemyIndex = 4;
    MissionManager::NitroStage = 1;
    MissionManager::VinylReward = 0;
    MissionManager::isWin = win.value_or(true);
    out.ok = true;
    out.scene = SceneNames::MiamiDrag;
    return out;
  }

  CurrentCar car = ReadCurrentCar(prefs, content, &out.error);
  if (!car.data) return out;
  const int level = saved::ReadInt(prefs, keys::CurrentLevel, 1);
  const int season = level;
  if (race != "mostwanted" && car.data->CarLevel != season) {
    out.error = "the current car '" + car.data->myName + "' is a level " + std::to_string(car.data->CarLevel) +
                " car and may not enter a season " + std::to_string(season) + " race";
    return out;
  }

  if (race == "street" || race == "ranking") {
    bool street = race == "street";
    int score = OpponentScore(prefs, random, street ? keys::isStreetRacePlayed : keys::isRankingtRacePlayed,
                              street ? keys::StreetRaceScore : keys::RankingRaceScore, car.score);
    int reward = street ? (car.score < score ? 1625 : 1525) : (car.score < score ? 1265 : 985);
    bool drawn = street ? DrawIn(random, 20, {3, 6, 9, 11, 14, 16, 17, 18}) : DrawIn(random, 18, {3, 6, 9, 11, 14, 16, 17});
    MissionManager::RaceType = street ? RaceTypes::StreetRace : RaceTypes::RankingRace;
    SetPlayer(car);
    SetOpponentFromBand(random, content, level);
    int enemyScore = score;
    if (!street) {
      MissionManager::OponentAvtar = "none";
      MissionManager::OponentType = "RankRaceOponent";
      enemyScore = random.Range(car.score - 20, car.score + 10);
    }
    MissionManager::EnemyCarScore = enemyScore;
    MissionManager::RaceReward = reward;
    MissionManager::isWin = win.value_or(car.score >= enemyScore || drawn);
  } else if (race == "boss") {
    const CareerLevelData& careerLevel = content.career.levels[static_cast<size_t>(level - 1)];
    int k = saved::ReadInt(prefs, keys::LevelCurrentOponent(level), 0);
    if (k < 0 || k >= kBossSlots) {
      Log::Warn("saved boss slot ", k, " of level ", level, " is out of range; racing slot 0");
      k = 0;
    }
    const BossSlotData& slot = careerLevel.bosses[static_cast<size_t>(k)];
    MissionManager::RaceType = RaceTypes::BossRace;
    SetPlayer(car);
    MissionManager::BossID = k;
    if (k == 2 || k == 6 || k == 9) MissionManager::isGoldReward = true;
    MissionManager::EnemyIndex = slot.CarsId;
    MissionManager::EnemyCarScore = slot.OponentRidelvl;
    MissionManager::EnemyCarName = slot.OponentsRideName;
    MissionManager::EnemyCarCategory = car.data->engineclass;
    MissionManager::RaceReward = slot.RaceReward;
    bool drawn = DrawIn(random, 18, {3, 6, 9, 11, 14, 16});
    MissionManager::isWin = win.value_or((k == 0 && season == 1) || car.score >= slot.OponentRidelvl || drawn);
    MissionManager::CurrentOponent = k;
    int boost = saved::ReadInt(prefs, keys::PowerBonus, 0);
    if (boost > 0) prefs.SetInt(keys::PowerBonus, boost - 1);
  } else if (race == "mostwanted") {
    int criminal = saved::ReadInt(prefs, keys::CurrentCriminalId, 1);
    if (criminal < 1 || criminal > 3) criminal = 3;
    MissionManager::PlayerCarScore = car.score;
    MissionManager::RaceReward = 1500 + 500 * (criminal - 1);
    MissionManager::EnemyIndex = criminal;
    MissionManager::OponentAvtar = "criminal_" + std::to_string(criminal);
    if (criminal == 3) MissionManager::isGoldReward = true;
    MissionManager::OponentType = "Medium";
    MissionManager::RaceType = RaceTypes::MostWanted;
    MissionManager::isWin = win.value_or(true);
    MissionManager::NitroStage = car.nitrous;
    MissionManager::VinylReward = car.vinylReward;
    MissionManager::EnemyCarName = content.catalog.cars[static_cast<size_t>(criminal)].CarName;
  } else {
    out.error = "unknown race '" + race + "'";
    return out;
  }
  MissionManager::PlayerLevel = level;
  MissionManager::SelectedSeason = season;
  out.ok = true;
  out.scene = PickRaceScene(random);
  return out;
}

}  // namespace zr
