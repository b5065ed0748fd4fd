/*
 * Runs the race menu: it opens on the player's career level, browses the five seasons, prepares
 * the street, ranking, boss and most-wanted sub-menus, and launches their races. Opening or
 * browsing sets the season shown, then ShowContent applies the locks and focuses a sub-menu, which
 * prepares score, reward and win flag. The launchers read those prepared fields, so a sub-menu has
 * to be opened before its race is started. PlayerLevel follows the stored career, while
 * Sele_Season follows the browsing, and the two can differ. A launch fills the mission record
 * before the scene is switched.
 */
#include "menus/race/race_menu_behaviour.h"

#include <string>

#include "career/my_boss_specifications.h"
#include "career/oponent_lock_behaviour.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "menus/menu_manager.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/oponents_manager.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "menus/race/game_button_behaviour.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/my_behaviour.h"
#include "profile/mission_manager.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

void SetText(UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

void StopAnimation(GameObject* o) {
  if (!o) return;
  if (Animation* a = o->GetComponent<Animation>()) a->Stop();
}

// Level numbers count from 1 and the list from 0; a number outside 1-5 gives null.
GameObject* At(const RaceMenuBehaviour::Five& list, int levelNumber) {
  if (levelNumber < 1 || levelNumber > kCareerLevels) return nullptr;
  return list[static_cast<std::size_t>(levelNumber - 1)];
}

void ShowOnly(const RaceMenuBehaviour::Five& list, int levelNumber) {
  for (GameObject* o : list) Show(o, false);
  // CareerLevelIndex brings the number into the list first, so a level past the last one shows the
  // fifth object.
  Show(At(list, CareerLevelIndex(levelNumber) + 1), true);
}

}  // namespace

void RaceMenuBehaviour::OnEnable() { ShowContenct(); }

// Accepts a level past the last and gives the fifth record for it. The entry itself may be null,
// which callers have to test.
MyBossSpecifications* RaceMenuBehaviour::LevelRecord(int levelNumber) const {
  return Levels[static_cast<std::size_t>(CareerLevelIndex(levelNumber))];
}

// The result is a copy taken at this moment. Missing pieces keep the PlayerCar defaults, and a
// vinyl index outside the list is logged and pays nothing.
launch::PlayerCar RaceMenuBehaviour::Car() const {
  launch::PlayerCar car;
  if (!carsmanager) return car;
  car.id = carsmanager->C_CarID;
  car.score = carsmanager->C_CarScore;
  if (const CarSpecs* specs = carsmanager->CurrentCar()) {
    car.myName = specs->myName;
    car.engineclass = specs->engineclass;
    car.CarLevel = specs->CarLevel;
    car.nitrous = specs->Nitrous_Stage;
    const int v = specs->CurrentVinylIndex;
    if (v >= 0 && v < static_cast<int>(specs->RewardMoney.size()))
      car.vinylReward = specs->RewardMoney[static_cast<std::size_t>(v)];
    else
      Log::Warn("car '", specs->CarName, "' wears vinyl ", v, ", which it does not have; no vinyl reward");
  }
  return car;
}

launch::Roster RaceMenuBehaviour::RosterOfCars() const {
  launch::Roster roster;
  if (!carsmanager) return roster;
  roster.reserve(carsmanager->cars_specs.size());
  // An empty entry stands in for a null car, because the roster is indexed by car id and skipping
  // one would shift the ids after it.
  for (const CarSpecs* c : carsmanager->cars_specs)
    roster.push_back(c ? launch::RosterCar{c->CarName, c->myName, c->engineclass} : launch::RosterCar{});
  return roster;
}

// --- opening and browsing ---------------------------------------------------------------

void RaceMenuBehaviour::ShowContenct() {
  Show(RaceMenu, true);
  // Has to come before the rank label is filled, since it sets the Sele_Season that picks the rank
  // below.
  ShowRaceMenu();
  // Without game data the ranks keep their last values, and the label is still written from them.
  if (datamanager) {
    ssn1_RankLevel = datamanager->Ssn_1_RankLevel;
    ssn2_RankLevel = datamanager->Ssn_2_RankLevel;
    ssn3_RankLevel = datamanager->Ssn_3_RankLevel;
    ssn4_RankLevel = datamanager->Ssn_4_RankLevel;
    ssn5_RankLevel = datamanager->Ssn_5_RankLevel;
  }
  const std::array<int, kCareerLevels> ranks = {ssn1_RankLevel, ssn2_RankLevel, ssn3_RankLevel, ssn4_RankLevel,
                                                ssn5_RankLevel};
  if (Sele_Season >= 1 && Sele_Season <= kCareerLevels)
    SetText(StreetRaceRank, std::to_string(ranks[static_cast<std::size_t>(Sele_Season - 1)]));
}

void RaceMenuBehaviour::ShowRaceMenu() {
  const int current = datamanager ? datamanager->PlayerCurrentLevel : 1;
  // Past the last level (the fifth finished) the menu shows the fifth; the stored level stays.
  const int shown = CareerLevelIndex(current) + 1;
  // Set before ShowContent, which works from onScreenMenu.
  onScreenMenu = CurrentLevel = Sele_Season = shown;
  ShowContent(onScreenMenu);
  for (GameObject* o : Bosses) Show(o, false);
  isNoUpgrade = false;
  // Keeps the stored level, which can be 6 when the fifth is finished; LevelRecord and ShowOnly
  // bring it into range themselves, and PlayBossRace refuses it.
  PlayerLevel = current;
  level = LevelRecord(PlayerLevel);
  CurrentOponent = level ? level->CurrentOponent : 0;
  ShowOnly(SeasonsIcons, PlayerLevel);
  // ShowContent may already have focused a sub-menu while PlayerLevel still held its earlier
  // value. This second call prepares it for the level just read.
  FocusButton();
  // Switched off and on again so that the tag is enabled afresh even if it was already showing.
  Show(SeasonTag, false);
  Show(SeasonTag, true);
  SetText(season, std::to_string(Sele_Season));
  Show(At(Bosses, Sele_Season), true);
}

// The argument is ignored and the season is taken from onScreenMenu, so callers have to set that
// field first.
void RaceMenuBehaviour::ShowContent(int menu) {
  (void)menu;
  const int s = onScreenMenu;
  ChangeSpriteIndex();
  Show(Diffi_Score_Prnt, false);
  const MyBossSpecifications* lv = LevelRecord(s);
  UIButton* race = Racebutton ? Racebutton->GetComponent<UIButton>() : nullptr;
  // A missing record is handled like a locked level.
  if (!lv || lv->isAmLocked) {
    Show(UnlockedContent, false);
    StopAnimation(CentreButtonParent);
    if (race) race->touchEnabled = false;
    Show(At(Bosses, s), true);
    isSeasonUnlocked = false;
  } else {
    Show(UnlockedContent, true);
    const bool finished = lv->isFinished;
    if (race) {
      // A finished level has no boss left to race, so its race button takes neither touch nor
      // interaction. Both flags are written each time, which turns the button on again after
      // browsing away.
      race->touchEnabled = !finished;
      race->interactable = !finished;
    }
    Show(DisabledButton, finished);
    isSeasonFinished = finished;
    Show(At(Bosses, s), true);
    // Opens the focused sub-menu, which may draw a new opponent and draws a new win flag, so
    // merely browsing to an unlocked season changes the prepared race.
    FocusButton();
    isSeasonUnlocked = true;
  }
  LevelStatCheck(s);
  // The ranking button opens once the stored ranking level of this season passes 1: at 1 it is
  // disabled, at 2 it works.
  temp = engine().prefs().GetInt(keys::RankingRaceLevel(s));
  // The size is tested first because the list is filled from outside and may hold fewer than three
  // buttons.
  UIButton* ranking = menubuttons.size() > 2 && menubuttons[2] ? menubuttons[2]->GetComponent<UIButton>() : nullptr;
  if (temp > 1) {
    Show(StreetRaceDisabled, false);
    if (ranking) ranking->interactable = true;
  } else {
    Show(StreetRaceDisabled, true);
    if (ranking) ranking->interactable = false;
    Show(At(StreetRaceTrophies, s), true);
  }
}

void RaceMenuBehaviour::LevelStatCheck(int ID) {
  const std::array<GameObject*, 4> locks = {Level_2_LockDescription, Level_3_LockDescription, Level_4_LockDescription,
                                            Level_5_LockDescription};
  // The descriptions are hidden before the range test, so moving back to season 1, which has none
  // of its own, leaves none on screen.
  for (GameObject* o : locks) Show(o, false);
  if (ID < 2 || ID > kCareerLevels) return;
  // Season 2 is record 1 but lock description 0, because the first season has no description.
  const MyBossSpecifications* lv = Levels[static_cast<std::size_t>(ID - 1)];
  if (lv && lv->isAmLocked) {
    // The locked branch of ShowContent does not touch this overlay, so coming from a finished
    // season would leave it on.
    Show(DisabledButton, false);
    Show(locks[static_cast<std::size_t>(ID - 2)], true);
    StopAnimation(CentreButtonParent);
  }
}

void RaceMenuBehaviour::ChangeSpriteIndex() {
  if (onScreenMenu < 1 || onScreenMenu > kCareerLevels) return;
  UnhighlightSprites();
  const std::array<UISprite*, kCareerLevels> tabs = {_1stSprite, _2ndSprite, _3rdSprite, _4thSprite, _5thSprite};
  if (UISprite* tab = tabs[static_cast<std::size_t>(onScreenMenu - 1)]) tab->color = HighlightedColor;
}

// Skips the tab of onScreenMenu, which ChangeSpriteIndex colours right after.
void RaceMenuBehaviour::UnhighlightSprites() {
  if (onScreenMenu < 1 || onScreenMenu > kCareerLevels) return;
  const std::array<UISprite*, kCareerLevels> tabs = {_1stSprite, _2ndSprite, _3rdSprite, _4thSprite, _5thSprite};
  for (int i = 0; i < kCareerLevels; ++i)
    if (i != onScreenMenu - 1 && tabs[static_cast<std::size_t>(i)])
      tabs[static_cast<std::size_t>(i)]->color = UnHighlightedColor;
}

void RaceMenuBehaviour::NextLevel() {
  // Closes the old season's screens before ShowContent runs, because ShowContent may open the
  // focused one for the new season.
  DisableAllMenus();
  Show(Diffi_Score_Prnt, false);
  for (GameObject* o : Bosses) Show(o, false);
  // Wraps around: 4 goes to 5, and 5 goes to 1. PlayerLevel is untouched, so the boss card still
  // belongs to the career level.
  onScreenMenu = onScreenMenu >= kCareerLevels ? 1 : onScreenMenu + 1;
  Sele_Season = onScreenMenu;
  ShowContent(onScreenMenu);
  Show(SeasonTag, false);
  Show(SeasonTag, true);
  SetText(season, std::to_string(Sele_Season));
}

void RaceMenuBehaviour::PrevLevel() {
  DisableAllMenus();
  Show(Diffi_Score_Prnt, false);
  for (GameObject* o : Bosses) Show(o, false);
  // The mirror of NextLevel: 2 goes to 1, and 1 goes to 5.
  onScreenMenu = onScreenMenu <= 1 ? kCareerLevels : onScreenMenu - 1;
  Sele_Season = onScreenMenu;
  ShowContent(onScreenMenu);
  Show(SeasonTag, false);
  Show(SeasonTag, true);
  SetText(season, std::to_string(Sele_Season));
}

void RaceMenuBehaviour::FocusButton() {
  switch (focusedButtonID) {
    case 0: showStreetRaceMenu(); break;
    case 1: ShowBossRaceMenu(); break;
    case 2: showRankingRaceMenu(); break;
    case 3:
      // Button 3 has no sub-menu to focus, so the focus falls back to street racing. The id is
      // reset before the call, which ends the recursion after one step.
      focusedButtonID = 0;
      FocusButton();
      break;
    case 4: ShowMostwantedMenu(); break;
    default: break;
  }
}

// Leaves the boss card alone; ShowSubMenuColumn is what hides that.
void RaceMenuBehaviour::DisableAllMenus() {
  Show(StreetRaceMenu, false);
  Show(MostWantedMenu, false);
  Show(RankingRaceMenu, false);
}

void RaceMenuBehaviour::DisBannerMenus() { DisableAllMenus(); }

void RaceMenuBehaviour::SetSeasonsRanking() {
  // Without game data the rankings keep the values from the last read.
  if (!datamanager) return;
  s1_Ranking = datamanager->Season_1_Rank;
  s2_Ranking = datamanager->Season_2_Rank;
  s3_Ranking = datamanager->Season_3_Rank;
  s4_Ranking = datamanager->Season_4_Rank;
  s5_Ranking = datamanager->Season_5_Rank;
}

// --- sub-menus -----------------------------------------------------------------------------

void RaceMenuBehaviour::ShowHurdle(int band) {
  const std::array<GameObject*, 4> hurdles = {_0_lvl_hurdle, _1_lvl_hurdle, _2_lvl_hurdle, _3_lvl_hurdle};
  for (GameObject* o : hurdles) Show(o, false);
  if (band >= 0 && band < 4) Show(hurdles[static_cast<std::size_t>(band)], true);
}

void RaceMenuBehaviour::ShowSubMenuColumn() {
  // The boss card and the sub-menus share one place on screen: one hides the other.
  Show(BossBattleMenu, false);
  if (menumanager) Show(menumanager->RaceSubMenu, true);
}

// Prepares a street or ranking race from one sequence, because each step feeds the next: the car's
// score leads to the opponent's, and the two together give the reward and the marker. For a street
// race with a car at 300 and an opponent at 305, the reward is 1625, the marker is band 2, and the
// win draw is 8 in 20.
void RaceMenuBehaviour::PrepareSubMenu(bool street) {
  if (carsmanager) carsmanager->Dis_Cars();
  // The screens are closed before the chosen one is shown, since closing them afterwards would
  // hide it too.
  DisableAllMenus();
  ShowSubMenuColumn();
  Show(street ? StreetRaceMenu : RankingRaceMenu, true);
  if (street) SetSeasonsRanking();
  const int c = carsmanager ? carsmanager->C_CarScore : 0;
  // Street and ranking have separate keys, so a win in one kind does not replace the stored
  // opponent of the other.
  score = launch::OpponentScore(engine().prefs(), engine().random(),
                                street ? keys::isStreetRacePlayed : keys::isRankingtRacePlayed,
                                street ? keys::StreetRaceScore : keys::RankingRaceScore, c);
  Show(Diffi_Score_Prnt, true);
  RideReward = street ? launch::StreetReward(c, score) : launch::RankingReward(c, score);
  const bool harder = c < score;
  // Street races show band 1 or 2 and ranking races band 0 or 1, the higher when the opponent
  // outscores the car.
  ShowHurdle(street ? (harder ? 2 : 1) : (harder ? 1 : 0));
  SetText(RideScore, std::to_string(RideReward));
  MissionManager::EnemyCarScore = score;
  // This draw is not the final result: the launch also counts a car that matches or beats the
  // opponent as a win.
  isWin = street ? launch::StreetWinDraw(engine().random()) : launch::RankingWinDraw(engine().random());
  MissionManager::isWin = isWin;
}

void RaceMenuBehaviour::showStreetRaceMenu() { PrepareSubMenu(true); }
void RaceMenuBehaviour::showRankingRaceMenu() { PrepareSubMenu(false); }

void RaceMenuBehaviour::ShowBossRaceMenu() {
  // Uses the career level, not the season being browsed, so the card shows the same ladder
  // whichever season is on screen.
  level = LevelRecord(PlayerLevel);
  if (!level) return;
  Show(Diffi_Score_Prnt, true);
  const int k = level->CurrentSlot();
  const auto i = static_cast<std::size_t>(k);
  SetText(OponentName, level->OponentsName[i]);
  SetText(RideName, level->OponentsRideName[i]);
  SetText(RideLevel, std::to_string(level->OponentRidelvl[i]));
  SetText(Age, std::to_string(level->OponentsAge[i]));
  SetText(Profession, level->OponentsProfession[i]);
  SetText(DriveStyle, level->OponentsDriveStyle[i]);
  SetText(Strength, level->OponentsStrenght[i]);
  SetText(RideScore, std::to_string(level->RaceReward[i]));
  SetText(ChallengeString, level->ChalangeStrings[i]);
  // Slots count from 0 and the label from 1: slot 0 reads as 1, slot 9 as 10.
  SetText(CurrentProgress, std::to_string(k + 1));
  // Calculated before the win draw, which needs both the band and the record's upgrade flag.
  HardnessLvl = level->DifficulityLevelCalculation();
  ShowHurdle(HardnessLvl);
  isWin = launch::BossWinDraw(engine().random(), HardnessLvl, level->isUpgradeReq);
  ShowOnly(SeasonTrophies, PlayerLevel);
  if (ladder) {
    ladder->Enablehandler(PlayerLevel, level->CurrentOponent);
    ladder->OponentsSpriteEnabling();
  }
  EnableMainOponentAvatar();
}

void RaceMenuBehaviour::EnableMainOponentAvatar() {
  if (!level) return;
  // Opponent ids count from 1, so id 1 is avatar 0. An id outside 1 to kOponents shows no avatar.
  const int c = level->OponentsID[static_cast<std::size_t>(level->CurrentSlot())];
  if (c >= 1 && c <= kOponents) Show(Stage_OponentMainAvatar[static_cast<std::size_t>(c - 1)], true);
}

void RaceMenuBehaviour::ReadMostWanted() {
  if (menumanager && menumanager->Sch_Notifications) menumanager->Sch_Notifications->StartDelayNotificationRead();
  if (oponentmanager) oponentmanager->ReadCriminal();
}

void RaceMenuBehaviour::ShowMostwantedMenu() {
  DisableAllMenus();
  ShowSubMenuColumn();
  Show(MostWantedMenu, true);
  ReadMostWanted();
  if (menumanager) menumanager->currentmenuindex = MenuIndex::atRaceSubMenu;
}

void RaceMenuBehaviour::ShowFileTimer() {
  Show(MostWantedMenu, true);
  if (!oponentmanager) return;
  // Set before the timer is shown; ShowMostwantedCriminal makes the same call with the flag true.
  oponentmanager->isCriminalMenu = false;
  oponentmanager->ShowFileTimer();
}

// Opens the criminal screen in place of the race menu, whereas ShowMostwantedMenu opens a sub-menu
// inside it.
void RaceMenuBehaviour::ShowMostwantedCriminal() {
  DisBannerMenus();
  ShowSubMenuColumn();
  Show(RaceMenu, false);
  if (oponentmanager) {
    oponentmanager->isCriminalMenu = true;
    oponentmanager->ShowFileTimer();
  }
  Show(CriminalMenu, true);
  ReadMostWanted();
  if (menumanager) menumanager->currentmenuindex = MenuIndex::atCriminalMenu;
}

void RaceMenuBehaviour::StreetRacePressed() {
  Show(RaceMenu, false);
  Show(StreetRaceMenu, true);
  if (!menumanager) return;
  // The old index is saved before it is overwritten; in the reverse order both fields would name
  // the street menu. The ranking and most-wanted handlers keep the same order.
  menumanager->recentmenuindex = menumanager->currentmenuindex;
  menumanager->currentmenuindex = MenuIndex::atStreetRaceMenu;
}

void RaceMenuBehaviour::RankingRacePressed() {
  Show(RaceMenu, false);
  Show(RankingRaceMenu, true);
  if (!menumanager) return;
  menumanager->recentmenuindex = menumanager->currentmenuindex;
  menumanager->currentmenuindex = MenuIndex::atRankingRaceMenu;
}

void RaceMenuBehaviour::MostWantedPressed() {
  Show(RaceMenu, false);
  Show(MostWantedMenu, true);
  if (!menumanager) return;
  menumanager->recentmenuindex = menumanager->currentmenuindex;
  menumanager->currentmenuindex = MenuIndex::atMostWantedMenu;
}

// --- launchers -----------------------------------------------------------------------------

bool RaceMenuBehaviour::CheckCarStatus(int SelectedSeason) const {
  const CarSpecs* car = carsmanager ? carsmanager->CurrentCar() : nullptr;
  // Without a current car the answer is false, so the launchers show the change-car prompt.
  return car && launch::CheckCarStatus(car->CarLevel, SelectedSeason);
}

void RaceMenuBehaviour::ShowChangeCarPrompt(int levelNumber) {
  if (menumanager) Show(menumanager->ChangeCarPopUp, true);
  SetText(Season_Label, std::to_string(levelNumber));
}

void RaceMenuBehaviour::SwitchToRace() {
  // The choice is stored as well as used, so that it can be known after the draw which scene was
  // launched.
  launchedScene_ = launch::PickRaceScene(engine().random(), GameScene, RunwayScene);
  ChangeScene(engine(), launchedScene_);
}

// The car has to match the season being browsed, while the opponent comes from the band of the
// career level. At career level 3 with season 1 on screen, a level 1 car is required and the
// opponent is one of cars 10 to 14.
void RaceMenuBehaviour::PlayStreetRace() {
  if (!CheckCarStatus(Sele_Season)) {
    ShowChangeCarPrompt(Sele_Season);
    return;
  }
  const int playerLevel = datamanager ? datamanager->PlayerCurrentLevel : PlayerLevel;
  // isWin goes in as the sub-menu's draw and comes back as the launch's result. The score and
  // reward are those PrepareSubMenu left behind.
  isWin = launch::FillStreet(Car(), RosterOfCars(), engine().random(), playerLevel, Sele_Season, score, RideReward,
                             isWin, &EnemyID);
  SwitchToRace();
}

void RaceMenuBehaviour::PlayRankingRace() {
  if (!CheckCarStatus(Sele_Season)) {
    ShowChangeCarPrompt(Sele_Season);
    return;
  }
  const int playerLevel = datamanager ? datamanager->PlayerCurrentLevel : PlayerLevel;
  // No opponent score is passed, because FillRanking draws its own; the reward is still the one
  // the sub-menu showed.
  isWin = launch::FillRanking(Car(), RosterOfCars(), engine().random(), playerLevel, Sele_Season, RideReward, isWin,
                              &EnemyID);
  SwitchToRace();
}

void RaceMenuBehaviour::PlayBossRace() {
  level = LevelRecord(PlayerLevel);
  if (!level) return;
  // A finished ladder has no boss left; its last one would pay again.
  if (level->isFinished) {
    Log::Warn("career level ", level->LevelID, " is finished; no boss race to launch");
    return;
  }
  // Called for its effect on the record, as the result is dropped; isUpgradeReq is read further
  // down.
  level->DifficulityLevelCalculation();
  // LevelRecord accepts a level past the last, so this test is what stops a launch for it.
  if (PlayerLevel < 1 || PlayerLevel > kCareerLevels) return;
  const CarSpecs* car = carsmanager ? carsmanager->CurrentCar() : nullptr;
  if (!car || car->CarLevel != PlayerLevel) {
    ShowChangeCarPrompt(PlayerLevel);
    return;
  }
  // Three ways on: with no upgrade suggested the drawn flag is used, after a refusal the race
  // starts without it, and otherwise the prompt opens.
  if (!level->isUpgradeReq)
    Play(isWin);
  else if (isNoUpgrade)
    Play(false);
  else if (menumanager)
    Show(menumanager->UpgradeReqPopUp, true);
}

void RaceMenuBehaviour::Play(bool win) {
  if (!level) return;
  const int k = level->CurrentSlot();
  const auto i = static_cast<std::size_t>(k);
  const launch::BossSlot slot{k, level->CarsId[i], level->OponentRidelvl[i], level->OponentsRideName[i],
                              level->RaceReward[i]};
  const int playerLevel = datamanager ? datamanager->PlayerCurrentLevel : PlayerLevel;
  // A false win argument does not force a loss: FillBoss still grants the race to a car that
  // reaches the boss's ride level, and the first boss of season 1 in any case.
  isWin = launch::FillBoss(Car(), slot, win, playerLevel, Sele_Season, k, engine().prefs());
  // Follows FillBoss so that the read comes after the quick-boost count has been lowered in the
  // store.
  if (datamanager) datamanager->UserPrefRead();
  SwitchToRace();
}

// Makes no car-level check, unlike the other launchers.
void RaceMenuBehaviour::PlayMostWanted(int CriminalID) {
  const CriminalDetails* details = CriminalID == 1   ? criminal_1
                                   : CriminalID == 2 ? criminal_2
                                   : CriminalID == 3 ? criminal_3
                                                     : nullptr;
  launch::CriminalSlot slot;
  if (details) slot = {details->myID, details->myReward, details->myspriteID};
  // An unknown id, or one whose details are unset, passes null. FillMostWanted then writes
  // nothing, and the scene is not changed.
  if (!launch::FillMostWanted(Car(), RosterOfCars(), Sele_Season, CriminalID, details ? &slot : nullptr, &EnemyID))
    return;
  isWin = true;
  SwitchToRace();
}

// --- prompts -------------------------------------------------------------------------------

void RaceMenuBehaviour::QuickBoosPressed() {
  if (!menumanager) return;
  // Missing game data is treated like a count of 0, so the offer pop-up appears.
  if (!datamanager || datamanager->PowerBonusCount <= 0) {
    Show(RaceMenu, false);
    Show(menumanager->QuickBoostPopUp, true);
    menumanager->currentmenuindex = MenuIndex::atQuickBoost;
  } else {
    Show(menumanager->PowerAlreadyActivatedPopUp, true);
    Show(RaceMenu, false);
    menumanager->currentmenuindex = MenuIndex::atPowerPreActivated;
  }
}

void RaceMenuBehaviour::NoThanks() {
  // Recorded before the manager test, and kept until ShowRaceMenu clears it; until then
  // PlayBossRace does not prompt for an upgrade.
  isNoUpgrade = true;
  if (!menumanager) return;
  Show(menumanager->UpgradeReqPopUp, false);
  Show(menumanager->ChangeCarPopUp, false);
  Show(menumanager->QuickBoostPopUp, false);
  Show(menumanager->PowerAlreadyActivatedPopUp, false);
  // The index goes back to the race menu only from the three quick-boost states. Closing the
  // upgrade or change-car prompt leaves it alone.
  switch (menumanager->currentmenuindex) {
    case MenuIndex::atQuickBoost:
      menumanager->currentmenuindex = MenuIndex::atRaceMenu;
      if (menuAnimButtons.size() > 3) StopAnimation(menuAnimButtons[3]);
      break;
    case MenuIndex::atBoostActivated:
    case MenuIndex::atNoCoins_frm_Quickboost: menumanager->currentmenuindex = MenuIndex::atRaceMenu; break;
    default: break;
  }
}

void RaceMenuBehaviour::RaceAnyway() {
  if (menumanager) Show(menumanager->UpgradeReqPopUp, false);
  // Drops the win drawn by ShowBossRaceMenu. The scores are compared again in FillBoss, which
  // writes the final flag.
  isWin = false;
  MissionManager::isWin = false;
  Play(false);
}

void RaceMenuBehaviour::UpgradeCar() {
  if (!menumanager) return;
  Show(menumanager->UpgradeReqPopUp, false);
  Show(menumanager->BossRaceMenu, false);
  if (MyBehaviour* panel = menumanager->MenuRace ? menumanager->MenuRace->GetComponent<MyBehaviour>() : nullptr) {
    panel->isToDisplay = true;
    // The race panel is closed before the upgrade screen opens, and the index is written last so
    // that it records where the player came from.
    panel->DisableMenu();
  }
  menumanager->ShowUpgradesMenu();
  menumanager->currentmenuindex = MenuIndex::atUpg_frm_Race;
}

void RaceMenuBehaviour::GoToGarage() {
  if (!menumanager) return;
  Show(menumanager->ChangeCarPopUp, false);
  Show(menumanager->BossRaceMenu, false);
  // The score panel is hidden separately here, as it is when browsing seasons.
  Show(Diffi_Score_Prnt, false);
  if (MyBehaviour* panel = menumanager->MenuRace ? menumanager->MenuRace->GetComponent<MyBehaviour>() : nullptr)
    panel->DisableMenu();
  menumanager->ShowGarage();
  menumanager->currentmenuindex = MenuIndex::atGarageMenu;
}

}  // namespace zr
