// The paint and vinyl screen: paint saved on leaving, vinyls bought and applied through the
// profile and worn by the next race, previews undone, ids kept inside the car and the palette.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/customize/car_customize_menu.h"
#include "menus/menu_manager.h"
#include "menus/race_launch.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "profile/mission_manager.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "scenes/menu/customize.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"
#include "support/harness.h"

namespace zr {
namespace {

constexpr const char* kFixture = "CustomizeFixture";

// The profile objects and the paint screen under `Menues`, with a menu manager that is never
// woken (its start sequence is not under test here) and an out-of-coins pop-up shell.
void BuildFixture(Scene& s) {
  const GameContent& content = GameContent::Shared();
  BuildSharedObjects(s);
  MenuRig rig;
  rig.scene = &s;
  rig.content = &content;
  rig.canvas = &build::Canvas(s, "MenuCanvas", 0);
  rig.menues = &build::Fill(s, *rig.canvas, "Menues");
  GameObject& managerObject = s.CreateObject("MenuManagerFixture");
  managerObject.SetActive(false);
  rig.menu = &managerObject.AddComponent<MenuManager>();
  rig.profile = BuildProfileObjects(s, content, *rig.canvas);
  GameObject& popUp = build::Panel(s, *rig.canvas, "OutOfCOinsPopUp", {{0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 200.0f}});
  popUp.SetActive(false);
  rig.menu->OutOfCOinsPopUp = &popUp;
  rig.menu->carmanager = rig.profile.catalogue;
  rig.menu->currentmenuindex = MenuIndex::atMainMenu;
  BuildCustomizeScreen(rig);
}

class Customize : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().RegisterScene(kFixture, BuildFixture);
    h.Load(kFixture);
  }

  const GameContent& content() const { return GameContent::Shared(); }
  CarCustomizeMenu& menu() { return h.Get<CarCustomizeMenu>("CarCustomizeMenu"); }
  CarSpecs& record(int id) { return *h.engine().FindWithTag(CarsManager::kTag)->GetComponent<CarsManager>()->cars_specs[static_cast<size_t>(id)]; }
  MenuManager& manager() { return *h.Object("MenuManagerFixture").GetComponent<MenuManager>(); }
  GameData& profile() { return h.Get<GameData>(GameData::kObjectName); }
  const std::string& carName(int id) const { return content().catalog.cars[static_cast<size_t>(id)].CarName; }

  void Open() {
    h.Object("CarCustomizeMenu").SetActive(true);
    h.RunFrames(1);
  }
  void SetBalances(int coins, int gold) {
    h.prefs().SetInt(keys::Coins, coins);
    h.prefs().SetInt(keys::Gold, gold);
    profile().UserPrefRead();
  }
  // Steps the vinyl on screen to `vinyl` by the arrow, as a player would.
  void StepVinylTo(int vinyl) {
    while (menu().OnscreenVinylID != vinyl) ASSERT_TRUE(h.Click("NextVinyl"));
  }
  bool Shown(const char* name) { return h.Object(name).activeInHierarchy(); }

  test::Harness h;
};

TEST_F(Customize, PaintOnScreenIsSavedOnLeavingAndWrapsRoundThePalette) {
  Open();
  CarSpecs& car = record(0);
  const int palette = static_cast<int>(content().palette.colours.size());
  const int start = menu().OnScreenCarColorID;
  ASSERT_TRUE(h.Click("Prev_CarColor"));
  ASSERT_TRUE(h.Click("Prev_CarColor"));
  ASSERT_TRUE(h.Click("Next_CarColor"));
  const int shown = menu().OnScreenCarColorID;
  EXPECT_EQ(shown, (start - 1 + palette) % palette);
  EXPECT_EQ(car.mymaterial->GetColor("_Color"), menu().CarsColor[static_cast<size_t>(shown)]);
  // Browsing saves nothing; leaving saves what is shown.
  EXPECT_EQ(h.prefs().GetInt(keys::car::ColourId(carName(0))), content().catalog.cars[0].StockColorID);
  menu().OnCustomizeBack();
  EXPECT_EQ(h.prefs().GetInt(keys::car::ColourId(carName(0))), shown);
  EXPECT_EQ(car.CarColorID, shown);

  // Past the last colour comes colour 0, and before 0 the last.
  menu().OnScreenCarColorID = palette - 1;
  menu().Next_CarColor();
  EXPECT_EQ(menu().OnScreenCarColorID, 0);
  menu().Prev_CarColor();
  EXPECT_EQ(menu().OnScreenCarColorID, palette - 1);
}

// The extra step over a colour equal to the one shown wraps at the palette's ends too.
TEST_F(Customize, ColourSkipWrapsAtThePalettesEnds) {
  Open();
  const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    std::vector<glm::vec4> palette;
    int from;
    int direction;
    int expected;
  };
  const std::vector<Case> cases = {
      {{blue, red, red}, 1, +1, 0},    // lands on the last, equal: on to 0
      {{red, red, blue}, 1, -1, 2},    // lands on 0, equal: on to the last
      {{red, blue, red}, 0, +1, 1},    // different: one step only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " direction " << c.direction);
    menu().CarsColor = c.palette;
    menu().OnScreenCarColorID = c.from;
    record(0).mymaterial->SetColor("_Color", c.palette[static_cast<size_t>(c.from)]);
    if (c.direction > 0) menu().Next_CarColor(); else menu().Prev_CarColor();
    EXPECT_EQ(menu().OnScreenCarColorID, c.expected);
  }
}

TEST_F(Customize, BoughtAndAppliedVinylIsSavedAndPaysInTheNextRace) {
  const VinylData& vinyl = content().catalog.cars[0].vinyls[1];
  SetBalances(vinyl.VinylCost, 0);  // exactly the price
  Open();
  StepVinylTo(1);
  EXPECT_TRUE(Shown("PurchaseVinyl"));
  EXPECT_TRUE(Shown("SilverCoins"));
  EXPECT_FALSE(Shown("ApplyVinyl"));
  EXPECT_EQ(h.Text("VinylCost"), std::to_string(vinyl.VinylCost));
  EXPECT_EQ(h.Text("RewardMoney"), std::to_string(vinyl.RewardMoney));

  // A vinyl not owned previews its colour; the previewed one is what a purchase saves.
  ASSERT_TRUE(h.Click("Next_VinylColor"));
  const int colour = menu().OnScreenVinylColorID;
  ASSERT_TRUE(h.Click("PurchaseVinyl"));
  EXPECT_EQ(profile().CurrentCoins, 0);
  EXPECT_EQ(h.prefs().GetInt(keys::Coins), 0);
  EXPECT_EQ(h.prefs().GetInt(keys::car::VinylPurchased(carName(0), 1)), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::car::VinylColourId(carName(0), 1)), colour);
  EXPECT_EQ(h.prefs().GetInt(keys::car::CurrentVinylId(carName(0))), 0) << "bought is not applied";
  EXPECT_FALSE(Shown("PurchaseVinyl"));
  EXPECT_TRUE(Shown("ApplyVinyl"));

  ASSERT_TRUE(h.Click("ApplyVinyl"));
  EXPECT_EQ(h.prefs().GetInt(keys::car::CurrentVinylId(carName(0))), 1);
  EXPECT_TRUE(Shown("VinylApplied"));
  EXPECT_FALSE(Shown("ApplyVinyl"));

  // Recolouring an owned vinyl saves at once.
  ASSERT_TRUE(h.Click("Next_VinylColor"));
  EXPECT_EQ(h.prefs().GetInt(keys::car::VinylColourId(carName(0), 1)), menu().OnScreenVinylColorID);

  const RaceLaunch launch = LaunchRace(h.engine(), content(), "street", true);
  ASSERT_TRUE(launch.ok) << launch.error;
  EXPECT_EQ(MissionManager::VinylReward, vinyl.RewardMoney);
}

TEST_F(Customize, ShortBalanceShowsTheOutOfCoinsPopUpAndChangesNothing) {
  // Car 10 has silver vinyls and a pro (gold) vinyl 4.
  const CarData& car = content().catalog.cars[10];
  ASSERT_TRUE(car.vinyls[4].isProVinyl);
  struct Case {
    int vinyl, coins, gold;
  };
  const std::vector<Case> cases = {
      {1, car.vinyls[1].VinylCost - 1, 1000000},  // silver one short, gold plenty
      {4, 10000000, car.vinyls[4].VinylCost - 1},  // gold one short, silver plenty
  };
  h.prefs().SetInt(keys::PlayerCarId, 10);
  record(10).PurchaseCar();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vinyl " << c.vinyl);
    h.Object("CarCustomizeMenu").SetActive(false);
    h.Object("OutOfCOinsPopUp").SetActive(false);
    h.Get<CarsManager>("CarsManager").ReadData();
    SetBalances(c.coins, c.gold);
    Open();
    ASSERT_EQ(menu().OnScreenCarID, 10);
    StepVinylTo(c.vinyl);
    EXPECT_EQ(Shown("GoldCoins"), car.vinyls[static_cast<size_t>(c.vinyl)].isProVinyl);
    ASSERT_TRUE(h.Click("PurchaseVinyl"));
    EXPECT_TRUE(Shown("OutOfCOinsPopUp"));
    EXPECT_EQ(h.prefs().GetInt(keys::Coins), c.coins);
    EXPECT_EQ(h.prefs().GetInt(keys::Gold), c.gold);
    EXPECT_EQ(h.prefs().GetInt(keys::car::VinylPurchased(carName(10), c.vinyl)), 0);
    EXPECT_TRUE(Shown("PurchaseVinyl"));
  }
  // With enough gold the pro vinyl is charged in gold, not silver.
  h.Object("OutOfCOinsPopUp").SetActive(false);
  SetBalances(5000, car.vinyls[4].VinylCost);
  ASSERT_TRUE(h.Click("PurchaseVinyl"));
  EXPECT_EQ(h.prefs().GetInt(keys::Gold), 0);
  EXPECT_EQ(h.prefs().GetInt(keys::Coins), 5000);
  EXPECT_FALSE(Shown("OutOfCOinsPopUp"));
}

TEST_F(Customize, BackPutsTheAppliedVinylBackNotOneBoughtAfterIt) {
  const CarData& data = content().catalog.cars[0];
  SetBalances(1000000, 0);
  Open();
  CarSpecs& car = record(0);
  StepVinylTo(1);
  ASSERT_TRUE(h.Click("PurchaseVinyl"));
  ASSERT_TRUE(h.Click("ApplyVinyl"));
  const int appliedColour = menu().OnScreenVinylColorID;
  StepVinylTo(2);
  ASSERT_TRUE(h.Click("PurchaseVinyl"));  // bought, not applied
  ASSERT_TRUE(h.Click("Next_VinylColor"));

  menu().OnCustomizeBack();
  const std::string applied = VinylTextureName(data.vinyls[1].pattern);
  EXPECT_EQ(car.mymaterial->GetTexture("_DecalTex"), applied);
  EXPECT_EQ(car.mymaterial->GetTexture("_DecalMask"), applied);
  EXPECT_EQ(car.CurrentTexture, applied);
  EXPECT_EQ(car.mymaterial->GetFloat("_decalPower"), 1.0f);
  EXPECT_EQ(car.mymaterial->GetColor("_DecalColor"), menu().VinylColor[static_cast<size_t>(appliedColour)]);
  EXPECT_EQ(h.prefs().GetInt(keys::car::CurrentVinylId(carName(0))), 1);
}

TEST_F(Customize, VinylSteppingStaysWithinTheCarsVinyls) {
  Open();
  const int vinyls = static_cast<int>(content().catalog.cars[0].vinyls.size());
  ASSERT_GT(menu().vinylIcons.size(), static_cast<size_t>(vinyls)) << "the screen has slots for bigger cars";
  ASSERT_TRUE(h.Click("PrevVinyl"));
  EXPECT_EQ(menu().OnscreenVinylID, vinyls - 1);
  for (int i = 0; i < vinyls; ++i) ASSERT_TRUE(h.Click("NextVinyl"));
  EXPECT_EQ(menu().OnscreenVinylID, vinyls - 1);
  ASSERT_TRUE(h.Click("NextVinyl"));
  EXPECT_EQ(menu().OnscreenVinylID, 0);
  // The bare body hides the vinyl colour arrows and the decal.
  EXPECT_FALSE(Shown("VinylColourChanger"));
  EXPECT_EQ(record(0).mymaterial->GetFloat("_decalPower"), 0.0f);
}

TEST_F(Customize, VinylNotOwnedIsNeverApplied) {
  Open();
  StepVinylTo(1);
  EXPECT_FALSE(Shown("ApplyVinyl"));
  menu().ApplyVinyl();  // as another caller might
  EXPECT_EQ(h.prefs().GetInt(keys::car::CurrentVinylId(carName(0))), 0);
  EXPECT_EQ(record(0).CurrentVinylIndex, 0);
  EXPECT_TRUE(h.Logged("not owned"));
}

// The screen edits the car on screen when a car screen opened it, otherwise the current car;
// never a car the player does not own.
TEST_F(Customize, EditsTheCarOnScreenOrElseTheCurrentCar) {
  record(0).PurchaseCar();
  record(2).PurchaseCar();
  h.prefs().SetInt(keys::PlayerCarId, 2);
  h.Get<CarsManager>("CarsManager").ReadData();
  struct Case {
    MenuIndex position;
    int onScreen;
    int expected;
  };
  const std::vector<Case> cases = {
      {MenuIndex::atMainMenu, 0, 2},      // from elsewhere: the current car, not the garage's last
      {MenuIndex::atCust_frm_Grg, 0, 0},  // from the garage: the car it shows
      {MenuIndex::atCust_frm_Grg, 7, 2},  // a car not owned: the current car
      {MenuIndex::atCust_frm_Grg, 99, 2}, // no such car
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << MenuIndexName(c.position) << " car " << c.onScreen);
    h.Object("CarCustomizeMenu").SetActive(false);
    manager().currentmenuindex = c.position;
    menu().OnScreenCarID = c.onScreen;
    Open();
    EXPECT_EQ(menu().OnScreenCarID, c.expected);
    EXPECT_TRUE(h.Get<CarsManager>("CarsManager").Cars[static_cast<size_t>(c.expected)]->activeSelf());
  }
}

// The whole menu scene, entered as a returning player who owns the first car.
class CustomizeInMenuScene : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().RegisterScene(kMenuScene, [](Scene& s) { BuildMenuScene(s, GameContent::Shared()); });
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
    h.prefs().SetInt(keys::car::Purchased(car().CarName), 1);
    h.Load(kMenuScene);
    h.RunFrames(2);
  }
  const CarData& car() const { return GameContent::Shared().catalog.cars[0]; }
  CarCustomizeMenu& menu() { return h.Get<CarCustomizeMenu>("CarCustomizeMenu"); }
  MenuManager& manager() { return *h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>(); }
  void OpenFromGarage() {
    ASSERT_TRUE(h.Click("ShowGarage"));
    h.RunFor(0.2);
    ASSERT_TRUE(h.Click("CutomizeCar"));
    h.RunFor(0.2);
    ASSERT_EQ(manager().currentmenuindex, MenuIndex::atCust_frm_Grg);
    ASSERT_TRUE(h.Object("CarCustomizeMenu").activeInHierarchy());
  }

  static constexpr const char* kMenuScene = "MenuSceneUnderTest";
  test::Harness h;
};

TEST_F(CustomizeInMenuScene, SteppedPaintIsSavedByBackWhichReturnsToTheGarage) {
  OpenFromGarage();
  ASSERT_TRUE(h.Click("Next_CarColor"));
  ASSERT_TRUE(h.Click("Next_CarColor"));
  const int shown = menu().OnScreenCarColorID;
  ASSERT_NE(shown, car().StockColorID);
  ASSERT_TRUE(h.Click("BackButton.Customize"));
  h.RunFor(0.2);
  EXPECT_EQ(h.prefs().GetInt(keys::car::ColourId(car().CarName)), shown);
  EXPECT_EQ(manager().currentmenuindex, MenuIndex::atGarageMenu);
  EXPECT_FALSE(h.Object("CarCustomizeMenu").activeInHierarchy());
  EXPECT_TRUE(h.Object("GarageMenu").activeInHierarchy());
}

// Both links off the screen open their screen whole, with the car on the rig, and remember
// where they came from.
TEST_F(CustomizeInMenuScene, GarageAndShowroomLinksOpenThoseScreensWithTheCar) {
  struct Case {
    const char* button;
    const char* panel;
    MenuIndex position;
  };
  const std::vector<Case> cases = {
      {"_ToGarage", "GarageMenu", MenuIndex::atGrg_frm_Cust},
      {"_ToCarDealer", "CarShowCaseMenu", MenuIndex::atPur_frm_Cust},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    h.Load(kMenuScene);
    h.RunFrames(2);
    OpenFromGarage();
    ASSERT_TRUE(h.Click(c.button));
    h.RunFor(0.3);
    EXPECT_EQ(manager().currentmenuindex, c.position);
    EXPECT_FALSE(h.Object("CarCustomizeMenu").activeInHierarchy());
    EXPECT_TRUE(h.Object(c.panel).activeInHierarchy());
    EXPECT_TRUE(h.Object("CarsMenu").activeInHierarchy());
    EXPECT_TRUE(h.Get<CarsManager>("CarsManager").Cars[0]->activeInHierarchy());
  }
}

TEST_F(CustomizeInMenuScene, AppliedVinylIsWornAndPaidByTheNextRace) {
  const VinylData& vinyl = car().vinyls[1];
  h.prefs().SetInt(keys::Coins, vinyl.VinylCost);
  h.Get<GameData>(GameData::kObjectName).UserPrefRead();
  OpenFromGarage();
  ASSERT_TRUE(h.Click("NextVinyl"));
  ASSERT_TRUE(h.Click("PurchaseVinyl"));
  ASSERT_TRUE(h.Click("ApplyVinyl"));
  EXPECT_EQ(h.prefs().GetInt(keys::Coins), 0);
  EXPECT_EQ(h.prefs().GetInt(keys::car::CurrentVinylId(car().CarName)), 1);
  ASSERT_TRUE(h.Click("BackButton.Customize"));
  const RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", true);
  ASSERT_TRUE(launch.ok) << launch.error;
  EXPECT_EQ(MissionManager::VinylReward, vinyl.RewardMoney);
}

}  // namespace
}  // namespace zr
