/*
 * Sets up a race from a race name alone and reports which scene to load, or why the race was
 * refused. The saved current car is joined with its catalogue entry, checked against the season
 * and passed, with an opponent, to the fill function for that kind of race. The result leaves by
 * two routes: static MissionManager fields describe the race itself, while the returned RaceLaunch
 * carries success, error text and scene. Opponent scores, win draws and the scene draw on the
 * engine's shared random source, so the order of those calls affects what each one gets.
 */
#include "menus/race_launch.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "profile/saved_state.h"
#include "content/game_content.h"
#include "career/my_boss_specifications.h"
#include "menus/race/launch_rules.h"

namespace zr {
namespace {

// A null `data` is how a failed read is signalled. Otherwise it points into the catalogue, so the
// content must outlive it.
struct CurrentCar {
  const CarData* data = nullptr;
  launch::PlayerCar car;
};

CurrentCar ReadCurrentCar(PrefStore& prefs, const GameContent& content, std::string* error) {
  CurrentCar out;
  launch::PlayerCar& car = out.car;
  car.id = saved::ReadInt(prefs, keys::PlayerCarId, 0);
  // The id indexes the car list directly, so it is checked first; with an empty catalogue even the
  // default id 0 is refused.
  if (car.id < 0 || car.id >= static_cast<int>(content.catalog.cars.size())) {
    *error = "the saved current car " + std::to_string(car.id) + " is not in the catalogue";
    return out;
  }
  out.data = &content.catalog.cars[static_cast<size_t>(car.id)];
  const std::string& name = out.data->CarName;
  car.myName = out.data->myName;
  car.engineclass = out.data->engineclass;
  car.CarLevel = out.data->CarLevel;
  car.score = saved::ReadInt(prefs, keys::car::Score(name), out.data->C_Car_Score);
  car.nitrous = saved::ReadInt(prefs, keys::car::Stage(name, static_cast<int>(UpgradeKind::Nitrous)), 0);
  int vinyl = saved::ReadInt(prefs, keys::car::CurrentVinylId(name), 0);
  // A bad vinyl index costs only the reward: the car is still returned and the launch goes on.
  if (vinyl < 0 || vinyl >= static_cast<int>(out.data->vinyls.size())) {
    Log::Warn("car '", name, "' wears vinyl ", vinyl, ", which it does not have; no vinyl reward");
  } else {
    car.vinylReward = out.data->vinyls[static_cast<size_t>(vinyl)].RewardMoney;
  }
  return out;
}

// Entries keep catalogue order, so a car's position in the roster equals its id.
launch::Roster RosterOf(const GameContent& content) {
  launch::Roster roster;
  roster.reserve(content.catalog.cars.size());
  for (const CarData& c : content.catalog.cars) roster.push_back({c.CarName, c.myName, c.engineclass});
  return roster;
}

}  // namespace

RaceLaunch LaunchRace(Engine& engine, const GameContent& content, const std::string& race, std::optional<bool> win) {
  RaceLaunch out;
  PrefStore& prefs = engine.prefs();
  Random& random = engine.random();
  MissionManager::ReplayRunId = 0;  // a race launched is the player's own

  // This branch returns before the saved car is read, so it works whatever car is saved, and the
  // race is won unless `win` says otherwise.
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
  // Names are settled here, which lets the final else below stand for mostwanted alone.
  if (race != "street" && race != "ranking" && race != "boss" && race != "mostwanted") {
    out.error = "unknown race '" + race + "'";
    return out;
  }

  CurrentCar current = ReadCurrentCar(prefs, content, &out.error);
  // ReadCurrentCar has already written the error text.
  if (!current.data) return out;
  const launch::PlayerCar& car = current.car;
  const launch::Roster roster = RosterOf(content);
  const int level = saved::ReadInt(prefs, keys::CurrentLevel, 1);
  // The race menu opens on the current career level, so that is the season selected.
  const int season = level;
  if (race != "mostwanted" && !launch::CheckCarStatus(car.CarLevel, season)) {
    out.error = "the current car '" + car.myName + "' is a level " + std::to_string(car.CarLevel) +
                " car and may not enter a season " + std::to_string(season) + " race";
    return out;
  }
  int enemyId = 0;

  if (race == "street" || race == "ranking") {
    const bool street = race == "street";
    // Street and ranking pass separate saved keys, so neither disturbs the other's score. The
    // score comes before the reward, which is worked out from both cars' scores.
    const int score = launch::OpponentScore(prefs, random, street ? keys::isStreetRacePlayed : keys::isRankingtRacePlayed,
                                            street ? keys::StreetRaceScore : keys::RankingRaceScore, car.score);
    const int reward = street ? launch::StreetReward(car.score, score) : launch::RankingReward(car.score, score);
    const bool drawn = street ? launch::StreetWinDraw(random) : launch::RankingWinDraw(random);
    if (street)
      launch::FillStreet(car, roster, random, level, season, score, reward, drawn, &enemyId);
    else
      launch::FillRanking(car, roster, random, level, season, reward, drawn, &enemyId);
  } else if (race == "boss") {
    // The index counts from 0 and the saved keys from 1, hence the `index + 1` below: index 2
    // reads the keys of level 3.
    const int index = CareerLevelIndex(level);
    if (saved::ReadInt(prefs, keys::LevelFinished(index + 1), 0) == 1) {
      out.error = "career level " + std::to_string(index + 1) + " is finished: its bosses are all beaten";
      return out;
    }
    const CareerLevelData& careerLevel = content.career.levels[static_cast<size_t>(index)];
    int k = saved::ReadInt(prefs, keys::LevelCurrentOponent(index + 1), 0);
    if (k < 0 || k >= kBossSlots) {
      Log::Warn("saved boss slot ", k, " of level ", index + 1, " is out of range; racing slot 0");
      k = 0;
    }
    const BossSlotData& data = careerLevel.bosses[static_cast<size_t>(k)];
    bool upgradeReq = false;
    // DifficultyBand also sets upgradeReq through the pointer, so it has to run before the draw
    // that uses both.
    const int band = DifficultyBand(car.score, data.OponentRidelvl, &upgradeReq);
    const bool drawn = launch::BossWinDraw(random, band, upgradeReq);
    // A suggested upgrade is answered as a player who races anyway answers it.
    const launch::BossSlot slot{k, data.CarsId, data.OponentRidelvl, data.OponentsRideName, data.RaceReward};
    launch::FillBoss(car, slot, upgradeReq ? false : drawn, level, season, k, prefs);
  } else {
    int criminal = saved::ReadInt(prefs, keys::CurrentCriminalId, 1);
    // Anything outside 1-3 becomes 3, so a saved 0 reads slot index 2 and the lookup stays in
    // range.
    if (criminal < 1 || criminal > 3) criminal = 3;
    const CriminalSlotData& data = content.mostwanted.slots[static_cast<size_t>(criminal - 1)];
    int portrait = prefs.GetInt(keys::RandomCriminal(criminal));
    // An unusable portrait number falls back to the criminal's own: 0 saved for criminal 2 shows
    // portrait 2.
    if (portrait < 1 || portrait > content.mostwanted.portraits) portrait = criminal;
    const launch::CriminalSlot slot{data.id, data.reward, portrait};
    launch::FillMostWanted(car, roster, season, criminal, &slot, &enemyId);
  }
  // The override comes after the fill calls, since street, ranking and boss are handed a drawn
  // result that it must replace.
  if (win) MissionManager::isWin = *win;
  out.ok = true;
  out.scene = launch::PickRaceScene(random, SceneNames::MiamiDrag, SceneNames::Runway);
  return out;
}

}  // namespace zr
