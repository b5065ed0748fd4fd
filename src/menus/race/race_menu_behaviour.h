// The race menu: one season at a time with its tabs, lock and finished state, the street,
// ranking, boss and most-wanted sub-menus with their opponent, reward, difficulty marker and win
// draw, and the launchers that check the car, fill the mission record and switch to the race.
#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "career/career_data.h"
#include "menus/race/launch_rules.h"
#include "platform/core/component.h"
#include "profile/scene_flow.h"

namespace zr {

class CarsManager;
class CriminalDetails;
class GameButtonBehaviour;
class GameData;
class GameObject;
class MenuManager;
class MyBossSpecifications;
class OponentLockBehaviour;
class OponentsManager;
class UILabel;
class UISprite;

class RaceMenuBehaviour : public Component {
 public:
  using Five = std::array<GameObject*, kCareerLevels>;

  GameData* datamanager = nullptr;
  MenuManager* menumanager = nullptr;
  Five SeasonsIcons{};
  int focusedButtonID = 0;
  int onScreenMenu = 1;
  int CurrentLevel = 1;
  int Sele_Season = 1;
  GameObject* RaceMenu = nullptr;
  GameObject* BossBattleMenu = nullptr;
  GameObject* MostWantedMenu = nullptr;
  GameObject* CriminalMenu = nullptr;
  GameObject* RankingRaceMenu = nullptr;
  GameObject* StreetRaceMenu = nullptr;
  GameObject* UnlockedContent = nullptr;
  GameObject* Racebutton = nullptr;
  GameObject* CentreButtonParent = nullptr;
  bool isSeasonUnlocked = false;
  bool isSeasonFinished = false;
  Five Bosses{};
  UISprite* _1stSprite = nullptr;
  UISprite* _2ndSprite = nullptr;
  UISprite* _3rdSprite = nullptr;
  UISprite* _4thSprite = nullptr;
  UISprite* _5thSprite = nullptr;
  glm::vec4 HighlightedColor{1.0f};
  glm::vec4 UnHighlightedColor{1.0f, 1.0f, 1.0f, 0.4f};
  GameObject* Level_2_LockDescription = nullptr;
  GameObject* Level_3_LockDescription = nullptr;
  GameObject* Level_4_LockDescription = nullptr;
  GameObject* Level_5_LockDescription = nullptr;
  OponentsManager* oponentmanager = nullptr;
  std::vector<GameButtonBehaviour*> menubuttons;
  GameObject* DisabledButton = nullptr;
  std::vector<GameObject*> menuAnimButtons;
  std::array<MyBossSpecifications*, kCareerLevels> Levels{};
  GameObject* SeasonTag = nullptr;
  UILabel* season = nullptr;
  GameObject* StreetRaceDisabled = nullptr;
  Five StreetRaceTrophies{};
  CarsManager* carsmanager = nullptr;
  int PlayerLevel = 1;
  int CurrentOponent = 0;
  GameObject* _0_lvl_hurdle = nullptr;
  GameObject* _1_lvl_hurdle = nullptr;
  GameObject* _2_lvl_hurdle = nullptr;
  GameObject* _3_lvl_hurdle = nullptr;
  Five SeasonTrophies{};
  Five Stage_OponentMainAvatar{};
  UILabel* OponentName = nullptr;
  UILabel* RideName = nullptr;
  UILabel* RideLevel = nullptr;
  UILabel* Age = nullptr;
  UILabel* Profession = nullptr;
  UILabel* DriveStyle = nullptr;
  UILabel* Strength = nullptr;
  UILabel* ChallengeString = nullptr;
  UILabel* CurrentProgress = nullptr;
  UILabel* RideScore = nullptr;
  bool isWin = false;
  bool isNoUpgrade = false;
  GameObject* Diffi_Score_Prnt = nullptr;
  int RideReward = 0;
  UILabel* Racesleft = nullptr;
  UILabel* Season_Label = nullptr;
  int s1_Ranking = 0, s2_Ranking = 0, s3_Ranking = 0, s4_Ranking = 0, s5_Ranking = 0;
  int ssn1_RankLevel = 0, ssn2_RankLevel = 0, ssn3_RankLevel = 0, ssn4_RankLevel = 0, ssn5_RankLevel = 0;
  UILabel* StreetRaceRank = nullptr;
  // The most-wanted file's three slots.
  CriminalDetails* criminal_1 = nullptr;
  CriminalDetails* criminal_2 = nullptr;
  CriminalDetails* criminal_3 = nullptr;
  int temp = 0;
  // The boss card's ladder portraits, redrawn with the card.
  OponentLockBehaviour* ladder = nullptr;
  std::string GameScene = SceneNames::MiamiDrag;
  std::string RunwayScene = SceneNames::Runway;

  void ShowContenct();
  void ShowRaceMenu();
  void NextLevel();
  void PrevLevel();
  void FocusButton();
  void StreetRaceMenuFocus() { focusedButtonID = 0; }
  void showStreetRaceMenu();
  void ShowBossRaceMenu();
  void showRankingRaceMenu();
  void ShowMostwantedMenu();
  void ShowFileTimer();
  void ShowMostwantedCriminal();
  void StreetRacePressed();
  void RankingRacePressed();
  void MostWantedPressed();
  void LevelStatCheck(int ID);
  void ChangeSpriteIndex();
  void UnhighlightSprites();
  void DisableAllMenus();
  void DisBannerMenus();
  void SetSeasonsRanking();
  void EnableMainOponentAvatar();
  void PlayCheckmark() {}
  void checkRankings(int season_rank) { (void)season_rank; }

  // Launchers and prompts.
  void PlayStreetRace();
  void PlayRankingRace();
  void PlayBossRace();
  void PlayMostWanted(int CriminalID);
  bool CheckCarStatus(int SelectedSeason) const;
  void QuickBoosPressed();
  void NoThanks();
  void RaceAnyway();
  void UpgradeCar();
  void GoToGarage();

  // The race scene the last launch switched to; "" before any.
  const std::string& LaunchedScene() const { return launchedScene_; }
  int EnemyCar() const { return EnemyID; }
  int OpponentScoreShown() const { return score; }
  int Hardness() const { return HardnessLvl; }

 protected:
  void OnEnable() override;

 private:
  void ShowContent(int menu);
  void Play(bool win);
  void ShowChangeCarPrompt(int level);
  void SwitchToRace();
  void ShowHurdle(int band);
  void ShowSubMenuColumn();
  // The reminder scheduler's delayed read and the controller's reload, as a most-wanted view opens.
  void ReadMostWanted();
  // Street and ranking sub-menus: the kept opponent score, the reward, marker and win draw.
  void PrepareSubMenu(bool street);
  launch::PlayerCar Car() const;
  launch::Roster RosterOfCars() const;
  // Stored levels index five-entry lists: outside 1-5 the nearest stands in.
  MyBossSpecifications* LevelRecord(int levelNumber) const;

  int EnemyID = 0;
  MyBossSpecifications* level = nullptr;
  int score = 0;
  int HardnessLvl = 0;
  std::string launchedScene_;
};

}  // namespace zr
