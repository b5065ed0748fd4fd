// The menu scene's conductor: holds every screen, decides what the player sees when the scene
// starts, owns the menus' sound and music toggles and keeps the menu position that the back
// navigation reads.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace zr {

// Declarations are enough here because the class holds pointers. CarCustomizeMenu, GarageMenu and
// PurchaseCarMenu are also names of MenuManager members, which hide the types inside the class, so
// the types are written with `zr::` there.
class AudioManager;
class CarCustomizeMenu;
class CarsManager;
class GameData;
class GameObject;
class GarageMenu;
class OponentsManager;
class PurchaseCarMenu;
class RaceMenuBehaviour;
class ScheduleNotifications;

// Which screen is open. Numbers are fixed: other screens compare and store them.
enum class MenuIndex : int {
  atRaceMenu = 0,
  atRaceSubMenu = 1,
  atBossRaceMenu = 2,
  atMostWantedMenu = 3,
  atStreetRaceMenu = 4,
  atRankingRaceMenu = 5,
  atMainMenu = 6,
  atGarageMenu = 7,
  atCarUpgradeMenu = 8,
  atPurchaseCarMenu = 9,
  atCustomizeMenu = 10,
  atQuickBoost = 11,
  atBoostActivated = 12,
  atPowerPreActivated = 13,
  atOutofCoinsPopUp = 14,
  atNoCoins_frm_Quickboost = 15,
  // A name with `_frm_` records where a screen was opened from, so one screen can have several
  // positions. The garage is 7 on its own, 16 from customizing, 24 from the boss screen and 25
  // from the race menu, and each has its own way back.
  atGrg_frm_Cust = 16,
  atPur_frm_Cust = 17,
  atCust_frm_Grg = 18,
  atRewardMenu = 19,
  atRwrd_from_QuickBoost = 20,
  atGoldExch = 21,
  atSilverExch = 22,
  atUpg_frm_Race = 23,
  atGrg_frm_BossRace = 24,
  atGrg_frm_RaceMenu = 25,
  atCriminalMenu = 26,
  atLocalStats = 27,
  atShowRoom = 28,
  atCust_frm_ShowRoom = 29,
  atUpg_frm_Grg = 30,
  atUpg_frm_Showroom = 31,
  atHistoryMenu = 32,
  atSettings = 33,
};
// One more than the highest number above. It sizes the name table and bounds MenuIndexName, so a
// new position needs this raised and a name added at the same index.
inline constexpr int kMenuIndexCount = 34;

// The position a back button stands for; same numbers as MenuIndex up to 28, and for the history.
enum class IndexState : int {
  atRaceMenu = 0,
  atRaceSubMenu = 1,
  atBossRaceMenu = 2,
  atMostWantedMenu = 3,
  atStreetRaceMenu = 4,
  atRankingRaceMenu = 5,
  atMainMenu = 6,
  atGarageMenu = 7,
  atCarUpgradeMenu = 8,
  atPurchaseCarMenu = 9,
  atCustomizeMenu = 10,
  atQuickBoost = 11,
  atBoostActivated = 12,
  atPowerPreActivated = 13,
  atOutofCoinsPopUp = 14,
  atNoCoins_frm_Quickboost = 15,
  atGrg_frm_Cust = 16,
  atPur_frm_Cust = 17,
  atCust_frm_Grg = 18,
  atRewardMenu = 19,
  atRwrd_from_QuickBoost = 20,
  atGoldExch = 21,
  atSilverExch = 22,
  atUpg_frm_Race = 23,
  atGrg_frm_BossRace = 24,
  atGrg_frm_RaceMenu = 25,
  atCriminalMenu = 26,
  atLocalStats = 27,
  atShowRoom = 28,
  // Spelled differently from MenuIndex's atCust_frm_ShowRoom, but the number is the same.
  atCust_from_ShowRoom = 29,
  // The numbers jump from 29 to 32: the two upgrade positions, 30 and 31, have no name in this
  // enumeration.
  atHistoryMenu = 32,
  atSettings = 33,
};

// "atMainMenu" etc.; "?" for a value outside the enumeration.
std::string_view MenuIndexName(MenuIndex index);

// The two external pages, from data.
struct MenuConfig {
  std::string facebookUrl;
  std::string playStoreUrl;
};

// The raw pointers refer to objects this class never deletes. They are null until wired, so
// methods test a component before calling into it.
class MenuManager : public Component {
 public:
  // Replaced by Start when the scene has an "AudioManager" object.
  AudioManager* audiomanager = nullptr;
  GameObject* MusicOn = nullptr;
  GameObject* MusicOff = nullptr;
  GameObject* SoundOn = nullptr;
  GameObject* SoundOff = nullptr;
  GameData* datamanager = nullptr;
  CarsManager* carmanager = nullptr;
  OponentsManager* oponentmanager = nullptr;
  GameObject* Rig_Cam = nullptr;
  GameObject* Menu_Cam = nullptr;
  // Shown again by ShowRewardReturn when the reward pop-up has no component to do it.
  GameObject* Menues = nullptr;
  GameObject* Assistant_1st_Menu = nullptr;
  GameObject* MainMenu = nullptr;
  GameObject* PurchaseCarMenu = nullptr;
  GameObject* CarUpgradeMenu = nullptr;
  GameObject* MenuRace = nullptr;
  GameObject* GarageMenu = nullptr;
  // Carries the garage component, while `GarageMenu` is the panel that is shown and hidden.
  GameObject* GarageMenuChild = nullptr;
  GameObject* CarCustomizeMenu = nullptr;
  GameObject* TopBar = nullptr;
  GameObject* LocalStatMenu = nullptr;
  GameObject* GoldExchangeMenu = nullptr;
  GameObject* SilverExchangeMenu = nullptr;
  GameObject* FreeRewardButton = nullptr;
  GameObject* HireMechanicPopUp = nullptr;
  GameObject* OutOfCOinsPopUp = nullptr;
  GameObject* PowerAlreadyActivatedPopUp = nullptr;
  GameObject* QuitGamePopUp = nullptr;
  GameObject* VideoAddViewPopUp = nullptr;
  GameObject* OutofSilverCoinPopUp = nullptr;
  GameObject* QuickBoostPopUp = nullptr;
  GameObject* UpgradeReqPopUp = nullptr;
  GameObject* ChangeCarPopUp = nullptr;
  // Carries the car screen's component, which holds its own garage, customization, showcase and
  // upgrades panels. The member `PurchaseCarMenu` is a separate object.
  GameObject* CarsMenu = nullptr;
  GameObject* RaceMenu = nullptr;
  GameObject* RaceSubMenu = nullptr;
  GameObject* BossRaceMenu = nullptr;
  GameObject* StreetRaceMenu = nullptr;
  GameObject* RankingMenu = nullptr;
  GameObject* MostwantedMenu = nullptr;
  GameObject* CriminalMenu = nullptr;
  GameObject* HistoryMenu = nullptr;
  GameObject* SettingsMenu = nullptr;  // carries the settings screen, which answers "SettingsBack"
  // The position BackButton acts on. It is public and starts at 0, so it reads as the race menu
  // until a screen sets it.
  MenuIndex currentmenuindex = MenuIndex::atRaceMenu;
  // Where pop-ups go back to: PopUpBackReindexing and ShowRewardReturn copy it into the current
  // position.
  MenuIndex recentmenuindex = MenuIndex::atRaceMenu;
  bool isFirstRun = false;
  GameObject* FirstRun = nullptr;
  bool isFailed = false;
  GameObject* Failed = nullptr;
  GameObject* FirstTime = nullptr;
  bool isFX = false;
  bool isMusic = false;
  // Does the quitting for QuitGame when it is wired; without it the engine is told to quit
  // directly.
  ScheduleNotifications* Sch_Notifications = nullptr;

  MenuConfig config;

  void PlayTutorialRace();
  void DisableAllMenus();
  void BackButton();
  void PopUpBackReindexing();
  void QuitGame();
  void RejectQuitButton();
  void VisitFacebook();
  void VisitPlayStore();
  void ShowLocalStats();
  void ShowHistory();
  void ToGarage();
  void ShowGarage();
  void ShowCarDealer();
  void ShowUpgradesMenu();
  void FxTweak();
  void MusicTweak();

  // The first-run panel or the assistant is up: back must not step past them.
  bool BackBlocked() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void DelayMenu();
  void ShowMainMenuAtStart();
  void ShowHistoryAtStart();
  void GiveFirstCar();
  void SendDelayNotificationRead();
  void ReleaseCars();
  void CamerasOff();
  void BackToGarage();
  void CustomizeBack();
  void ShowRewardReturn();
  void OpenPage(const std::string& url);
  // These three search anew on each call and keep nothing, so they follow later changes to the
  // wired objects. Each can return null.
  RaceMenuBehaviour* RaceMenuComponent() const;
  zr::PurchaseCarMenu* CarScreen() const;
  zr::GarageMenu* GarageComponent() const;
};

}  // namespace zr
