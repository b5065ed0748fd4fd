/*
 * Fills the simpler boss card when it is enabled and turns its buttons into boss launches, quick
 * mission records or menu changes. OnEnable has to find a level record first, because PlayBossRace
 * and Play return at once without one. PlayBossRace then checks the ladder, the car level and a
 * suggested upgrade, and a prompt it opens is answered through NoThanks, RaceAnyway, UpgradeCar or
 * GoToGarage. Results leave through the static MissionManager fields, which are written before the
 * scene changes.
 */
#include "menus/race/boss_race_sub_menu_behaviour.h"

#include <string>

#include "career/my_boss_specifications.h"
#include "career/oponent_lock_behaviour.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "menus/menu_manager.h"
#include "menus/race/launch_rules.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "platform/ui/ui_label.h"
#include "presentation/my_behaviour.h"
#include "profile/mission_manager.h"
#include "profile/player/game_data.h"
#include "profile/scene_flow.h"

namespace zr {
namespace {

constexpr int kQuickScoreBelow = 10;  // the quick buttons' opponent: C - 10 .. C + 9
constexpr int kQuickScoreAbove = 9;
constexpr int kQuickHarderMargin = 5;

void SetText(UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

// Without a manager the default car comes back, with id 0 and score 0. Without a current car the
// id and score are still taken, while the names, level, nitro and vinyl keep their defaults.
launch::PlayerCar CarOf(const CarsManager* cars) {
  launch::PlayerCar car;
  if (!cars) return car;
  car.id = cars->C_CarID;
  car.score = cars->C_CarScore;
  if (const CarSpecs* s = cars->CurrentCar()) {
    car.myName = s->myName;
    car.engineclass = s->engineclass;
    car.CarLevel = s->CarLevel;
    car.nitrous = s->Nitrous_Stage;
    // A vinyl index outside the RewardMoney list leaves vinylReward at 0 instead of reading past
    // the vector.
    if (s->CurrentVinylIndex >= 0 && s->CurrentVinylIndex < static_cast<int>(s->RewardMoney.size()))
      car.vinylReward = s->RewardMoney[static_cast<std::size_t>(s->CurrentVinylIndex)];
  }
  return car;
}

}  // namespace

void BossRaceSubMenuBehaviour::OnEnable() {
  Log::Info("Boss Script");
  // A refused upgrade counts for one opening of the card; enabling it again lets PlayBossRace
  // prompt again.
  isNoUpgrade = false;
  PlayerLevel = datamanager ? datamanager->PlayerCurrentLevel : 1;
  level = MyLevel_Details[static_cast<std::size_t>(CareerLevelIndex(PlayerLevel))];
  if (!level) return;
  CurrentOponent = level->CurrentOponent;
  if (OponentsSpriteHandler) OponentsSpriteHandler->Enablehandler(PlayerLevel, CurrentOponent);
  // Calculated before the submenus test, so Hardness() is current for the other kinds of card too,
  // which return before the labels are filled.
  HardnessLvl = level->DifficulityLevelCalculation();
  if (carsmanager) carsmanager->Dis_Cars();
  if (submenus != Submenus::BossRace) return;
  const auto k = static_cast<std::size_t>(level->CurrentSlot());
  SetText(OponentName, level->OponentsName[k]);
  SetText(RideName, level->OponentsRideName[k]);
  SetText(RideLevel, std::to_string(level->OponentRidelvl[k]));
  SetText(Age, std::to_string(level->OponentsAge[k]));
  SetText(Profession, level->OponentsProfession[k]);
  SetText(DriveStyle, level->OponentsDriveStyle[k]);
  SetText(Strength, level->OponentsStrenght[k]);
  SetText(RideScore, std::to_string(level->RaceReward[k]));
  const std::array<GameObject*, 4> hurdles = {_0_lvl_hurdle, _1_lvl_hurdle, _2_lvl_hurdle, _3_lvl_hurdle};
  for (GameObject* h : hurdles) Show(h, false);
  // A band outside 0-3 leaves the four markers hidden.
  if (HardnessLvl >= 0 && HardnessLvl < 4) Show(hurdles[static_cast<std::size_t>(HardnessLvl)], true);
}

void BossRaceSubMenuBehaviour::PlayBossRace() {
  if (!level) return;
  if (level->isFinished) {
    Log::Warn("career level ", level->LevelID, " is finished; no boss race to launch");
    return;
  }
  level->DifficulityLevelCalculation();
  if (PlayerLevel < 1 || PlayerLevel > kCareerLevels) return;
  const CarSpecs* car = carsmanager ? carsmanager->CurrentCar() : nullptr;
  // The car must be of exactly the player's level: at level 2 a level 3 car is turned away just as
  // a level 1 car is.
  if (!car || car->CarLevel != PlayerLevel) {
    if (menumanager) Show(menumanager->ChangeCarPopUp, true);
    SetText(Season_Label, std::to_string(PlayerLevel));
    return;
  }
  // Read after the recalculation above. Once NoThanks has been pressed the prompt is skipped and
  // the race starts.
  if (level->isUpgradeReq && !isNoUpgrade) {
    if (menumanager) Show(menumanager->UpgradeReqPopUp, true);
    return;
  }
  Play(false);
}

// The launch fills the whole boss record and switches to the race, as the race menu's does.
void BossRaceSubMenuBehaviour::Play(bool win) {
  (void)win;
  if (!level) return;
  const int k = level->CurrentSlot();
  const auto i = static_cast<std::size_t>(k);
  const launch::BossSlot slot{k, level->CarsId[i], level->OponentRidelvl[i], level->OponentsRideName[i],
                              level->RaceReward[i]};
  // This card has no season browsing, so PlayerLevel serves as both level and season. The slot
  // number goes in a second time as the current opponent.
  launch::FillBoss(CarOf(carsmanager), slot, isWin, PlayerLevel, PlayerLevel, k, engine().prefs());
  MissionManager::isWin = isWin;
  // Has to follow FillBoss, which may just have stored a lower quick-boost count.
  if (datamanager) datamanager->UserPrefRead();
  ChangeScene(engine(), launch::PickRaceScene(engine().random(), GameScene, RunwayScene));
}

// Writes a mission record straight from the current car, without a car-level check and without
// changing the scene.
void BossRaceSubMenuBehaviour::QuickRecord() {
  const launch::PlayerCar car = CarOf(carsmanager);
  MissionManager::PlayerIndex = car.id;
  MissionManager::PlayerCarScore = car.score;
  // Range leaves out its upper bound, hence the + 1: a car scoring 300 draws from Range(290, 310),
  // which gives 290 to 309. The saturating helpers keep scores near the int limits from
  // overflowing.
  MissionManager::EnemyCarScore = engine().random().Range(SaturatingSub(car.score, kQuickScoreBelow),
                                                                 SaturatingAdd(car.score, kQuickScoreAbove + 1));
  isWin = true;
  MissionManager::isWin = true;
  MissionManager::NitroStage = car.nitrous;
  // For a score of 300, an opponent at 306 pays the harder reward because 300 < 306 - 5, while one
  // at 305 still pays the easier.
  MissionManager::RaceReward = car.score < MissionManager::EnemyCarScore - kQuickHarderMargin
                                   ? launch::kStreetRewardHard
                                   : launch::kStreetRewardEasy;
  MissionManager::VinylReward = car.vinylReward;
}

void BossRaceSubMenuBehaviour::PlayStreetRace() { QuickRecord(); }
void BossRaceSubMenuBehaviour::PlayRankingRace() { QuickRecord(); }
void BossRaceSubMenuBehaviour::PlayMostWanted() { QuickRecord(); }

void BossRaceSubMenuBehaviour::NoThanks() {
  // Set before the manager check, so the refusal holds even when there is no pop-up to close.
  isNoUpgrade = true;
  if (!menumanager) return;
  Show(menumanager->UpgradeReqPopUp, false);
  Show(menumanager->ChangeCarPopUp, false);
}

// Goes directly to Play; the checks in PlayBossRace had already passed when it opened the upgrade
// prompt.
void BossRaceSubMenuBehaviour::RaceAnyway() {
  if (menumanager) Show(menumanager->UpgradeReqPopUp, false);
  isWin = false;
  MissionManager::isWin = false;
  Play(false);
}

void BossRaceSubMenuBehaviour::UpgradeCar() {
  if (!menumanager) return;
  Show(menumanager->UpgradeReqPopUp, false);
  Show(menumanager->BossRaceMenu, false);
  if (MyBehaviour* panel = menumanager->MenuRace ? menumanager->MenuRace->GetComponent<MyBehaviour>() : nullptr) {
    panel->isToDisplay = true;
    panel->DisplayContents(menumanager->CarUpgradeMenu);
  }
  menumanager->currentmenuindex = MenuIndex::atUpg_frm_Race;
}

void BossRaceSubMenuBehaviour::GoToGarage() {
  if (!menumanager) return;
  Show(menumanager->ChangeCarPopUp, false);
  Show(menumanager->BossRaceMenu, false);
  Show(menumanager->Menu_Cam, false);
  Show(menumanager->Rig_Cam, true);
  Show(menumanager->GarageMenu, true);
  menumanager->currentmenuindex = MenuIndex::atGrg_frm_BossRace;
}

}  // namespace zr
