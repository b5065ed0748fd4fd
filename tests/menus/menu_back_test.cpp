// Back navigation through the real menu scene: the menu manager's back control row by row, and
// the screens' and pop-ups' own back buttons.
#include <gtest/gtest.h>

#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "profile/saved_keys.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using Screen = GameObject* MenuManager::*;

// GoogleTest builds a new fixture for each test, so the panels and positions one test leaves
// behind never reach the next. The manager pointer is borrowed from the scene that the harness
// loads, so it is only good once SetUp has run and while that scene stands.
struct MenuBack : ::testing::Test {
  Harness h{3};
  MenuManager* m = nullptr;

  void SetUp() override {
    // Both values are stored before the scene loads, so anything that reads them while the scene
    // starts already finds them.
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
    h.Load("Garage");
    h.RunFor(0.1);
    m = h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>();
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to use a null
    // manager.
    ASSERT_NE(m, nullptr);
  }
  // The member pointer is resolved on the live manager at each call. Neither it nor the field may
  // be null, which is why callers test a row's optional screen first.
  GameObject& S(Screen s) { return *(m->*s); }
};

// One step back: the position set beforehand, the position expected afterwards, and the two
// screens whose state should flip. A null hides skips that check, just as a null shows does.
struct Row {
  MenuIndex at;
  MenuIndex to;
  Screen shows;  // null: none checked
  Screen hides;
};

// Rows whose two positions are equal and whose screens are both null, such as atShowRoom, check
// only that the position stays put. The atMainMenu row also keeps its position but must raise the
// quit pop-up.
TEST_F(MenuBack, EachPositionStepsBackToItsScreen) {
  using M = MenuManager;
  using I = MenuIndex;
  const Row rows[] = {
      {I::atRaceMenu, I::atMainMenu, &M::MainMenu, &M::RaceMenu},
      {I::atRaceSubMenu, I::atMainMenu, &M::MainMenu, &M::StreetRaceMenu},
      {I::atBossRaceMenu, I::atRaceMenu, &M::RaceSubMenu, &M::BossRaceMenu},
      {I::atMostWantedMenu, I::atRaceMenu, &M::RaceMenu, &M::MostwantedMenu},
      {I::atStreetRaceMenu, I::atRaceMenu, &M::RaceMenu, &M::StreetRaceMenu},
      {I::atRankingRaceMenu, I::atRaceMenu, &M::RaceMenu, &M::RankingMenu},
      {I::atMainMenu, I::atMainMenu, &M::QuitGamePopUp, nullptr},
      {I::atGarageMenu, I::atMainMenu, &M::MainMenu, &M::CarsMenu},
      // The upgrade screen's back lands on the main menu but at the race menu's position.
      {I::atCarUpgradeMenu, I::atRaceMenu, &M::MainMenu, &M::CarUpgradeMenu},
      {I::atPurchaseCarMenu, I::atRaceMenu, &M::MainMenu, &M::PurchaseCarMenu},
      {I::atCustomizeMenu, I::atRaceMenu, &M::MainMenu, &M::CarCustomizeMenu},
      {I::atQuickBoost, I::atRaceMenu, &M::RaceMenu, &M::QuickBoostPopUp},
      {I::atBoostActivated, I::atBoostActivated, &M::PowerAlreadyActivatedPopUp, &M::MenuRace},
      {I::atPowerPreActivated, I::atRaceMenu, &M::RaceMenu, &M::PowerAlreadyActivatedPopUp},
      {I::atOutofCoinsPopUp, I::atOutofCoinsPopUp, nullptr, nullptr},
      {I::atGrg_frm_Cust, I::atCustomizeMenu, &M::CarCustomizeMenu, &M::GarageMenu},
      {I::atPur_frm_Cust, I::atCustomizeMenu, &M::CarCustomizeMenu, &M::PurchaseCarMenu},
      {I::atCust_frm_Grg, I::atGarageMenu, &M::GarageMenu, &M::CarCustomizeMenu},
      {I::atRwrd_from_QuickBoost, I::atRwrd_from_QuickBoost, nullptr, nullptr},
      {I::atGoldExch, I::atRewardMenu, &M::VideoAddViewPopUp, &M::GoldExchangeMenu},
      {I::atSilverExch, I::atRewardMenu, &M::VideoAddViewPopUp, &M::SilverExchangeMenu},
      {I::atUpg_frm_Race, I::atBossRaceMenu, &M::BossRaceMenu, &M::CarUpgradeMenu},
      {I::atGrg_frm_BossRace, I::atBossRaceMenu, &M::BossRaceMenu, &M::RaceSubMenu},
      {I::atGrg_frm_RaceMenu, I::atBossRaceMenu, &M::RaceMenu, &M::GarageMenu},
      {I::atCriminalMenu, I::atRaceSubMenu, &M::MostwantedMenu, &M::CriminalMenu},
      {I::atLocalStats, I::atMainMenu, &M::MainMenu, &M::LocalStatMenu},
      {I::atShowRoom, I::atShowRoom, nullptr, nullptr},
      {I::atCust_frm_ShowRoom, I::atCust_frm_ShowRoom, nullptr, nullptr},
      {I::atUpg_frm_Grg, I::atUpg_frm_Grg, nullptr, nullptr},
      {I::atUpg_frm_Showroom, I::atUpg_frm_Showroom, nullptr, nullptr},
      {I::atHistoryMenu, I::atMainMenu, &M::MainMenu, &M::HistoryMenu},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(MenuIndexName(r.at)));
    // All rows run on one manager, so each has to clear what the row before it opened.
    m->DisableAllMenus();
    // Both screens start in the opposite of their expected state, so a row cannot pass unless
    // something changes them. For atRaceMenu, RaceMenu is switched on and MainMenu off, and after
    // the step back the two must have swapped.
    if (r.hides) S(r.hides).SetActive(true);
    if (r.shows) S(r.shows).SetActive(false);
    m->currentmenuindex = r.at;
    // No row expects to land on atLocalStats, so a step that wrongly followed the remembered
    // position would show up as a mismatch.
    m->recentmenuindex = MenuIndex::atLocalStats;
    m->BackButton();
    h.RunFrames(1);
    // Comparing names rather than enum values makes a failure readable.
    EXPECT_EQ(MenuIndexName(m->currentmenuindex), MenuIndexName(r.to));
    if (r.shows) {
      EXPECT_TRUE(S(r.shows).activeSelf());
    }
    if (r.hides) {
      EXPECT_FALSE(S(r.hides).activeSelf());
    }
  }
}

TEST_F(MenuBack, BackFromPaintOpenedInTheGarageShowsTheGarageWhole) {
  ASSERT_TRUE(h.Click("ShowGarage"));
  // The garage is opened through its real button, but the paint screen is only imitated, by
  // setting the position and switching its panel on.
  m->currentmenuindex = MenuIndex::atCust_frm_Grg;
  S(&MenuManager::CarCustomizeMenu).SetActive(true);
  m->BackButton();
  EXPECT_EQ(m->currentmenuindex, MenuIndex::atGarageMenu);
  // This also needs every parent of the garage to be active, which a check of the object's own
  // flag would miss.
  EXPECT_TRUE(m->GarageMenu->activeInHierarchy());
  EXPECT_FALSE(m->CarCustomizeMenu->activeInHierarchy());
  EXPECT_TRUE(m->Rig_Cam->activeSelf());
}

// The remembered position selects the destination but is not simply copied: atGrg_frm_Cust must
// end at atGarageMenu with GarageMenu showing, while atMainMenu stays atMainMenu.
TEST_F(MenuBack, RewardPopUpReturnsToTheRememberedPosition) {
  struct Case {
    MenuIndex remembered;
    MenuIndex to;
    Screen shows;
  };
  const Case cases[] = {
      {MenuIndex::atMainMenu, MenuIndex::atMainMenu, &MenuManager::MainMenu},
      {MenuIndex::atGrg_frm_Cust, MenuIndex::atGarageMenu, &MenuManager::GarageMenu},
      {MenuIndex::atCust_frm_Grg, MenuIndex::atCustomizeMenu, &MenuManager::CarCustomizeMenu},
      // The boss race it was opened on, as the pop-up's close button shows it.
      {MenuIndex::atBossRaceMenu, MenuIndex::atBossRaceMenu, &MenuManager::BossRaceMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MenuIndexName(c.remembered)));
    m->DisableAllMenus();
    // The main menu and the menus' root are hidden by hand, so finding them active later proves
    // that the step back showed them.
    Show(m->MainMenu, false);
    Show(m->Menues, false);
    m->VideoAddViewPopUp->SetActive(true);
    m->currentmenuindex = MenuIndex::atRewardMenu;
    m->recentmenuindex = c.remembered;
    m->BackButton();
    EXPECT_EQ(m->currentmenuindex, c.to);
    EXPECT_FALSE(m->VideoAddViewPopUp->activeSelf());
    EXPECT_TRUE(m->Menues->activeSelf());
    EXPECT_TRUE(S(c.shows).activeSelf());
    // Only the boss race case requires the main menu to stay hidden; the other cases leave it
    // unchecked unless it is their expected screen.
    if (c.remembered == MenuIndex::atBossRaceMenu) {
      EXPECT_FALSE(m->MainMenu->activeSelf());
    }
  }
}

TEST_F(MenuBack, PopUpReindexingOnlyClosesTheOutOfCoinsPopUpOverTheQuickBoost) {
  m->OutOfCOinsPopUp->SetActive(true);
  m->currentmenuindex = MenuIndex::atOutofCoinsPopUp;
  // Quick boost is the remembered position here, yet nothing may close: the current position
  // decides, not the remembered one.
  m->recentmenuindex = MenuIndex::atQuickBoost;
  m->PopUpBackReindexing();
  EXPECT_EQ(m->currentmenuindex, MenuIndex::atOutofCoinsPopUp);
  EXPECT_TRUE(m->OutOfCOinsPopUp->activeSelf());

  // The pop-up is still open from the first half, so changing the current position is enough to
  // let the same panel close.
  m->currentmenuindex = MenuIndex::atNoCoins_frm_Quickboost;
  m->BackButton();
  EXPECT_EQ(m->currentmenuindex, MenuIndex::atQuickBoost);
  EXPECT_FALSE(m->OutOfCOinsPopUp->activeSelf());
  EXPECT_TRUE(m->QuickBoostPopUp->activeSelf());
}

// The button's own state and the manager's position vary separately. The atCarUpgradeMenu button
// leads to the garage, the showroom or the main menu depending on which of three positions it is
// pressed at.
TEST_F(MenuBack, ScreenBackButtonsDependOnWhereTheScreenWasOpenedFrom) {
  struct Case {
    IndexState button;
    MenuIndex at;
    MenuIndex to;
    Screen shows;
  };
  using M = MenuManager;
  const Case cases[] = {
      // The garage's own back leaves the position where it was.
      {IndexState::atGarageMenu, MenuIndex::atGarageMenu, MenuIndex::atGarageMenu, &M::MainMenu},
      {IndexState::atCarUpgradeMenu, MenuIndex::atUpg_frm_Grg, MenuIndex::atGarageMenu, &M::GarageMenu},
      {IndexState::atCarUpgradeMenu, MenuIndex::atUpg_frm_Showroom, MenuIndex::atShowRoom, &M::CarsMenu},
      {IndexState::atCarUpgradeMenu, MenuIndex::atCarUpgradeMenu, MenuIndex::atRaceMenu, &M::MainMenu},
      {IndexState::atCustomizeMenu, MenuIndex::atMainMenu, MenuIndex::atMainMenu, nullptr},
      {IndexState::atCustomizeMenu, MenuIndex::atCust_frm_Grg, MenuIndex::atGarageMenu, &M::GarageMenu},
      {IndexState::atCust_frm_Grg, MenuIndex::atCust_frm_Grg, MenuIndex::atGarageMenu, &M::GarageMenu},
      {IndexState::atShowRoom, MenuIndex::atShowRoom, MenuIndex::atMainMenu, &M::MainMenu},
      {IndexState::atRaceMenu, MenuIndex::atRaceMenu, MenuIndex::atMainMenu, &M::MainMenu},
      {IndexState::atHistoryMenu, MenuIndex::atHistoryMenu, MenuIndex::atMainMenu, &M::MainMenu},
  };
  // One hand-made button serves every case; only its indexState changes between clicks.
  GameObject& o = h.engine().activeScene()->CreateObject("TestBack");
  auto& back = o.AddComponent<BackButtonBehaviour>();
  back.menumanager = m;
  for (const Case& c : cases) {
    // The button's number is needed in the trace because atCust_frm_Grg appears with two different
    // buttons, so the position alone would not identify the case.
    SCOPED_TRACE(std::string(MenuIndexName(c.at)) + " / " + std::to_string(static_cast<int>(c.button)));
    m->DisableAllMenus();
    Show(m->MainMenu, false);
    Show(m->CarsMenu, false);
    back.indexState = c.button;
    m->currentmenuindex = c.at;
    // No frame runs between the click and the checks, so the new position and screen must be in
    // place as soon as Click returns.
    back.Click();
    EXPECT_EQ(MenuIndexName(m->currentmenuindex), MenuIndexName(c.to));
    if (c.shows) {
      EXPECT_TRUE(S(c.shows).activeInHierarchy());
    }
  }
}

TEST_F(MenuBack, PopUpBackButtonsCloseTheirPanel) {
  // The out-of-coins pop-up's button over the quick boost: nothing at another position.
  GameObject& o = h.engine().activeScene()->CreateObject("TestSimpleBack");
  auto& simple = o.AddComponent<SimpleBackButton>();
  simple.menumanager = m;
  simple.isPopUp = true;
  m->OutOfCOinsPopUp->SetActive(true);
  // The garage is not a position this button acts on, so the click must leave both the pop-up and
  // the position alone. The position set here is also the one the close button below has to
  // preserve.
  m->currentmenuindex = MenuIndex::atGarageMenu;
  simple.Click();
  EXPECT_TRUE(m->OutOfCOinsPopUp->activeSelf());
  EXPECT_EQ(m->currentmenuindex, MenuIndex::atGarageMenu);

  // A shell's own close button hides it, shows the menus, and keeps the position.
  m->OutOfCOinsPopUp->SetActive(false);
  m->Menues->SetActive(false);
  m->HireMechanicPopUp->SetActive(true);
  h.RunFrames(1);
  ASSERT_TRUE(h.Click("BackButton.HireMechanicPopUp"));
  // Time passes before the panel is checked, so the pop-up need not vanish within the click
  // itself.
  h.RunFor(0.3);
  EXPECT_FALSE(m->HireMechanicPopUp->activeSelf());
  EXPECT_TRUE(m->Menues->activeSelf());
  EXPECT_EQ(m->currentmenuindex, MenuIndex::atGarageMenu);

  // The quit comes last and is checked straight after the click, with no frame run, even though
  // the reverse animation is switched on.
  auto& close = h.engine().activeScene()->CreateObject("TestClose").AddComponent<CloseButton>();
  close.isQuit = true;
  close.hasReverseAnim = true;
  close.myMain = m->MainMenu;
  close.Click();
  EXPECT_TRUE(h.engine().quitRequested());
}

}  // namespace
}  // namespace zr::test
