// The garage and the showroom through their real builder: browsing owned cars and the whole
// catalogue, buying with silver, gold and tokens, selecting, the rig's turntable, and the
// stand-alone car lock.
#include "scenes/menu/garage.h"

#include <string>
#include <vector>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/garage/car_locked.h"
#include "menus/garage/car_turntable.h"
#include "menus/garage/garage_menu.h"
#include "menus/garage/purchase_car_menu.h"
#include "menus/menu_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/player/game_data.h"
#include "profile/player/top_bar_beahviour.h"
#include "profile/saved_keys.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"
#include "support/harness.h"

namespace zr::test {
namespace {

const CarCatalogData& Catalog() { return GameContent::Shared().catalog; }
int CarCount() { return static_cast<int>(Catalog().cars.size()); }
// The index is not checked, so `id` must lie in 0 to CarCount() - 1. The result is the CarName the
// purchase, paint and lock keys are built from; the name labels are compared with `myName`
// instead.
const std::string& Name(int id) { return Catalog().cars[static_cast<size_t>(id)].CarName; }

// The first car after `from` that is (or is not) a pro car.
int FirstCar(bool pro, int from = 1) {
  // The scan includes `from` itself, and the default of 1 leaves out car 0, which the showroom
  // tests own from the start.
  for (int id = from; id < CarCount(); ++id)
    if (Catalog().cars[static_cast<size_t>(id)].isPro == pro) return id;
  // ADD_FAILURE marks the test failed but does not stop it, so a valid index still has to be
  // returned.
  ADD_FAILURE() << "no such car";
  return 0;
}

// The garage and showroom over the profile's objects, with a menu manager that only holds the
// screens and the position (its own start sequence is not under test here).
struct GarageWorld {
  Harness h{1, false};
  // The scene builder fills these four members, so they, and the accessors that read them, are
  // usable only after Load(). Until then the two pointers are null.
  ProfileObjects o;
  GarageScreen screen;
  MenuManager* manager = nullptr;
  GameObject* popUp = nullptr;

  GarageWorld() {
    // Registering only stores the builder; it runs at Load(), which gives a test time to write the
    // store first. The lambda keeps `this`, so a GarageWorld must stay where it was constructed.
    h.engine().RegisterScene("GarageFixture", [this](Scene& s) {
      BuildSharedObjects(s);
      GameObject& canvas = build::Canvas(s, "MenuCanvas", 0);
      GameObject& holder = s.CreateObject("MenuManagerHolder");
      // Switched off before the component is added, so the manager is never woken and works as a
      // plain holder of pointers and position.
      holder.SetActive(false);
      manager = &holder.AddComponent<MenuManager>();
      GameObject& cars = build::Fill(s, canvas, "CarsMenu");
      popUp = &build::Panel(s, canvas, "OutOfCOinsPopUp", {{0.5f, 0.5f}, {0, 0}, {700, 400}});
      popUp->SetActive(false);
      // This must come before the top bar and the garage inputs are filled in, because both read
      // `o`.
      o = BuildProfileObjects(s, GameContent::Shared(), canvas);
      manager->CarsMenu = &cars;
      manager->OutOfCOinsPopUp = popUp;
      manager->TopBar = &o.topBar->gameObject();
      GarageInputs in;
      in.scene = &s;
      in.content = &GameContent::Shared();
      // The inputs point at the member `o`, not at a local, so the address still holds after the
      // builder has returned.
      in.profile = &o;
      in.manager = manager;
      in.carsMenu = &cars;
      in.outOfCoinsPopUp = popUp;
      screen = BuildGarageScreens(in);
      // These two objects exist only once the screens are built, so the manager gets them last.
      manager->GarageMenuChild = screen.GarageMenuChild;
      manager->Rig_Cam = screen.Rig_Cam;
    });
  }

  PrefStore& prefs() { return h.prefs(); }
  void Own(std::initializer_list<int> ids) {
    // This writes the saved flags only and leaves any records already built as they are, so the
    // tests call it before Load().
    for (int id : ids) prefs().SetInt(keys::car::Purchased(Name(id)), 1);
  }
  void Load() { h.Load("GarageFixture"); }
  GarageMenu& garage() { return *screen.garage; }
  PurchaseCarMenu& showroom() { return *screen.showroom; }
  CarSpecs& car(int id) { return *o.records[static_cast<size_t>(id)]; }

  // What the menu manager's ShowGarage and ShowCarDealer do around the screens' own entries.
  void OpenGarage() {
    screen.CarShowCaseMenu->SetActive(false);
    screen.GarageMenu->SetActive(true);
    garage().ShowGarageMenu();
    // The position is set after ShowGarageMenu(), because that call looks at where the player came
    // from to decide which car to show. Setting it first would hide, for instance, a return from
    // the paint screen.
    manager->currentmenuindex = MenuIndex::atGarageMenu;
    h.RunFrames(1);
  }
  void OpenShowroom() {
    screen.GarageMenu->SetActive(false);
    showroom().ShowRoom_Menu();
    manager->currentmenuindex = MenuIndex::atShowRoom;
    h.RunFrames(1);
  }
  void ShowInShowroom(int id) {
    // The id is set along with the display so that buying and selecting act on the car being
    // shown. This jumps straight to a car instead of clicking through all those before it.
    showroom().OnscreenCarId = id;
    showroom().ShowCar(id);
    h.RunFrames(1);
  }
  // The one model on show, or -1.
  int ShownModel() const {
    // Two active models give -2, so a model left on by mistake cannot pass for a correct one: with
    // 3 and 7 both on, `shown` becomes 3 and then index 7 returns -2. Only each model's own switch
    // is read, so hidden parents make no difference.
    int shown = -1;
    for (size_t i = 0; i < o.catalogue->Cars.size(); ++i)
      if (o.catalogue->Cars[i]->activeSelf()) {
        if (shown != -1) return -2;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  bool Active(std::string_view name) { return h.Object(name).activeInHierarchy(); }
};

TEST(GarageBrowse, StepsOverOwnedCarsOnlyAndWrapsRound) {
  // With cars 0, 3 and 7 owned, stepping forward from 0 gives 3, then 7, then runs off the end of
  // the catalogue to 0 and reaches 3 again. Stepping back from 0 wraps first and gives 7. The last
  // case checks that the highest index is neither skipped nor overrun.
  struct Case {
    const char* what;
    std::vector<int> owned;  // besides car 0
    const char* button;
    std::vector<int> shown;  // after each click
  } cases[] = {
      {"next over several", {3, 7}, "NextCar.Garage", {3, 7, 0, 3}},
      {"previous over several", {3, 7}, "PrevCar.Garage", {7, 3, 0}},
      {"one owned car", {}, "NextCar.Garage", {0, 0}},
      {"last car owned", {CarCount() - 1}, "NextCar.Garage", {CarCount() - 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a world of its own, so cars owned in one case are not still owned in the
    // next.
    GarageWorld w;
    w.Own({0});
    for (int id : c.owned) w.Own({id});
    w.Load();
    w.OpenGarage();
    for (int expected : c.shown) {
      ASSERT_TRUE(w.h.Click(c.button));
      w.h.RunFrames(1);
      EXPECT_EQ(w.garage().OnscreenCarId, expected);
      EXPECT_EQ(w.ShownModel(), expected);
      EXPECT_EQ(w.h.Text("CarName_Label"), w.car(expected).myName);
    }
  }
}

TEST(GarageBrowse, OneOwnedCarIsNotShownAgain) {
  GarageWorld w;
  w.Own({0});
  w.Load();
  w.OpenGarage();
  // The marker text shows whether the car was displayed again: doing so would write the car's name
  // over it, which a check of the id alone could not reveal, as it is 0 either way.
  w.screen.garage->CarName_Label->SetText("untouched");
  ASSERT_TRUE(w.h.Click("NextCar.Garage"));
  ASSERT_TRUE(w.h.Click("PrevCar.Garage"));
  EXPECT_EQ(w.h.Text("CarName_Label"), "untouched");
}

TEST(GarageBrowse, SearchStopsAfterOneRoundWhenNothingIsOwned) {
  // A store changed from outside: not even car 0 is owned.
  GarageWorld w;
  for (int id = 0; id < CarCount(); ++id) w.prefs().SetInt(keys::car::Purchased(Name(id)), 0);
  w.Load();
  w.OpenGarage();
  // With no owned car to stop at, a search without a limit would never return and the test would
  // hang. Ending after one round leaves the id at 0.
  w.garage().NextCar();
  w.garage().PrevCar();
  EXPECT_EQ(w.garage().OnscreenCarId, 0);
}

TEST(GarageBrowse, ShowsTheCarInItsSavedPaintAndVinyl) {
  GarageWorld w;
  w.Own({0});
  // Paint 4 and vinyl colour 11 differ so that a mix-up of the two keys would show. The vinyl
  // colour is saved per car and per vinyl, hence the extra index 1 in its key.
  w.prefs().SetInt(keys::car::ColourId(Name(0)), 4);
  w.prefs().SetInt(keys::car::CurrentVinylId(Name(0)), 1);
  w.prefs().SetInt(keys::car::VinylColourId(Name(0), 1), 11);
  w.Load();
  w.OpenGarage();
  const auto& palette = GameContent::Shared().palette.colours;
  const Material& body = *w.car(0).mymaterial;
  EXPECT_EQ(body.GetColor("_Color"), glm::vec4(palette[4].r, palette[4].g, palette[4].b, palette[4].a));
  EXPECT_EQ(body.GetColor("_DecalColor"), glm::vec4(palette[11].r, palette[11].g, palette[11].b, palette[11].a));
  EXPECT_EQ(body.GetFloat("_decalPower"), 1.0f);
  // The texture slot has the same index as the saved vinyl, so vinyl 1 must bring up
  // `myTextures[1]`.
  EXPECT_EQ(body.GetTexture("_DecalTex"), w.car(0).myTextures[1]);
}

TEST(GarageBrowse, BackFromPaintKeepsTheCarShown) {
  for (bool fromPaint : {true, false}) {
    SCOPED_TRACE(fromPaint ? "back from paint" : "opened afresh");
    GarageWorld w;
    w.Own({0, 3});
    w.Load();
    w.OpenGarage();
    ASSERT_TRUE(w.h.Click("NextCar.Garage"));
    ASSERT_EQ(w.garage().OnscreenCarId, 3);
    // The position alone separates the two runs. Coming from paint keeps car 3, while coming from
    // the main menu goes back to the current car, still 0 because car 3 was browsed to but not
    // selected.
    w.manager->currentmenuindex = fromPaint ? MenuIndex::atCust_frm_Grg : MenuIndex::atMainMenu;
    w.garage().ShowGarageMenu();
    w.h.RunFrames(1);
    EXPECT_EQ(w.garage().OnscreenCarId, fromPaint ? 3 : 0);
    EXPECT_EQ(w.ShownModel(), fromPaint ? 3 : 0);
  }
}

TEST(GarageSelect, SelectingMakesTheCarCurrentAndSavesIt) {
  GarageWorld w;
  w.Own({0, 5});
  w.Load();
  w.OpenGarage();
  // Car 0 is the current car at the start, so the garage opens with the "selected" mark and
  // without the select button.
  EXPECT_TRUE(w.Active("SelectedCar"));
  EXPECT_FALSE(w.Active("SelectCar"));
  ASSERT_TRUE(w.h.Click("NextCar.Garage"));
  EXPECT_TRUE(w.Active("SelectCar"));
  ASSERT_TRUE(w.h.Click("SelectCar"));
  w.h.RunFrames(1);
  // The saved id, the catalogue's id and the name label have to change together; otherwise the
  // choice would be lost on the next load or the screen would name the wrong car.
  EXPECT_EQ(w.prefs().GetInt(keys::PlayerCarId), 5);
  EXPECT_EQ(w.o.catalogue->C_CarID, 5);
  EXPECT_EQ(w.h.Text("PlayerCarNameLabel"), w.car(5).myName);
  EXPECT_TRUE(w.Active("SelectedCar"));
  EXPECT_FALSE(w.Active("SelectCar"));
}

TEST(ShowroomBrowse, WrapsRoundTheWholeCatalogue) {
  GarageWorld w;
  w.Own({0});
  w.Load();
  w.OpenShowroom();
  EXPECT_EQ(w.showroom().OnscreenCarId, 0);
  // Only car 0 is owned, so reaching the last car and then car 1 shows that the showroom, unlike
  // the garage, does not skip cars the player lacks.
  ASSERT_TRUE(w.h.Click("PrevCar.ShowRoom"));
  EXPECT_EQ(w.showroom().OnscreenCarId, CarCount() - 1);
  EXPECT_EQ(w.ShownModel(), CarCount() - 1);
  ASSERT_TRUE(w.h.Click("NextCar.ShowRoom"));
  EXPECT_EQ(w.showroom().OnscreenCarId, 0);
  ASSERT_TRUE(w.h.Click("NextCar.ShowRoom"));
  EXPECT_EQ(w.showroom().OnscreenCarId, 1);
  EXPECT_EQ(w.h.Text("CarName_Label"), w.car(1).myName);
}

TEST(ShowroomBrowse, UnownedCarShowsItsPriceAndCannotBeSelected) {
  const int silver = FirstCar(false), gold = FirstCar(true);
  GarageWorld w;
  w.Own({0});
  w.Load();
  w.OpenShowroom();
  w.ShowInShowroom(silver);
  EXPECT_TRUE(w.Active("PurchaseCar.Silver"));
  EXPECT_FALSE(w.Active("PurchaseCar.Gold"));
  EXPECT_TRUE(w.Active("PurchaseCarWithTokens"));
  EXPECT_FALSE(w.Active("MenuButtons"));
  EXPECT_EQ(w.h.Text("PurchaseCar.Silver/Amount"), std::to_string(w.car(silver).Price));
  EXPECT_EQ(w.h.Text("PurchaseCarWithTokens/Amount"), std::to_string(w.car(silver).CarTokens));
  // Called directly because the menu buttons are hidden for this car. The method itself has to
  // refuse, leaving both the saved id and the catalogue's id at 0.
  w.showroom().SelectCar();
  EXPECT_EQ(w.prefs().GetInt(keys::PlayerCarId), 0);
  EXPECT_EQ(w.o.catalogue->C_CarID, 0);

  w.ShowInShowroom(gold);
  EXPECT_FALSE(w.Active("PurchaseCar.Silver"));
  EXPECT_TRUE(w.Active("PurchaseCar.Gold"));
  // Browsing back to an owned car brings its buttons back.
  w.ShowInShowroom(0);
  EXPECT_TRUE(w.Active("MenuButtons"));
  EXPECT_TRUE(w.Active("OwnedCar"));
  EXPECT_FALSE(w.Active("PurchaseCarWithTokens"));
}

// The case table fills these by position, so the order coins, gold, tokens matters.
struct Balances {
  int coins, gold, tokens;
};

TEST(ShowroomBuy, ChargesExactlyThePriceOnlyWhenTheBalanceReachesIt) {
  const int silver = FirstCar(false), pro = FirstCar(true);
  const int silverPrice = Catalog().cars[static_cast<size_t>(silver)].Price;
  const int proPrice = Catalog().cars[static_cast<size_t>(pro)].Price;
  const int proTokens = Catalog().cars[static_cast<size_t>(pro)].CarTokens;
  // The cases sit on the boundary: a balance equal to the price buys, one less does not. Where a
  // purchase is refused, another currency is in stock, so charging the wrong one would show. The 5
  // spare gold prove that the price is taken and not the whole balance: proPrice + 5 - proPrice
  // leaves 5.
  struct Case {
    const char* what;
    int car;
    const char* button;
    Balances before;
    bool bought;
    Balances after;
  } cases[] = {
      {"silver, exactly the price", silver, "PurchaseCar.Silver", {silverPrice, 0, 0}, true, {0, 0, 0}},
      {"silver, one short",
       silver,
       "PurchaseCar.Silver",
       {silverPrice - 1, 500, 500},
       false,
       {silverPrice - 1, 500, 500}},
      {"pro car in gold", pro, "PurchaseCar.Gold", {0, proPrice + 5, 0}, true, {0, 5, 0}},
      {"pro car: silver does not count",
       pro,
       "PurchaseCar.Gold",
       {proPrice * 100, proPrice - 1, 0},
       false,
       {proPrice * 100, proPrice - 1, 0}},
      {"tokens buy a pro car at its token price", pro, "PurchaseCarWithTokens", {0, 0, proTokens}, true, {0, 0, 0}},
      {"tokens, one short",
       silver,
       "PurchaseCarWithTokens",
       {silverPrice, 0, Catalog().cars[silver].CarTokens - 1},
       false,
       {silverPrice, 0, Catalog().cars[silver].CarTokens - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GarageWorld w;
    w.Own({0});
    // The balances go into the store before the load because the profile keeps its own copy, read
    // from there.
    w.prefs().SetInt(keys::Coins, c.before.coins);
    w.prefs().SetInt(keys::Gold, c.before.gold);
    w.prefs().SetInt(keys::Tokens, c.before.tokens);
    w.Load();
    w.OpenShowroom();
    w.ShowInShowroom(c.car);
    // The buy button can be clicked even when the balance is too small; the refusal comes
    // afterwards, as the pop-up.
    ASSERT_TRUE(w.h.Click(c.button));
    w.h.RunFrames(1);
    EXPECT_EQ(w.car(c.car).isPurchased, c.bought);
    EXPECT_EQ(w.prefs().GetInt(keys::car::Purchased(Name(c.car))), c.bought ? 1 : 0);
    EXPECT_EQ(w.popUp->activeSelf(), !c.bought);
    EXPECT_EQ(w.prefs().GetInt(keys::Coins), c.after.coins);
    EXPECT_EQ(w.prefs().GetInt(keys::Gold), c.after.gold);
    EXPECT_EQ(w.prefs().GetInt(keys::Tokens), c.after.tokens);
    EXPECT_EQ(w.Active("OwnedCar"), c.bought);
    // A bought car does not become the current car until it is selected.
    EXPECT_EQ(w.prefs().GetInt(keys::PlayerCarId), 0);
    if (c.bought) {
      ASSERT_TRUE(w.h.Click("SelectCar"));
      EXPECT_EQ(w.prefs().GetInt(keys::PlayerCarId), c.car);
    }
  }
}

TEST(ShowroomBuy, AnOwnedCarIsNotSoldAgain) {
  const int silver = FirstCar(false);
  GarageWorld w;
  w.Own({0, silver});
  // Both balances are ample, so a refusal can only come from the car being owned already. The
  // methods are called directly because an owned car does not show its purchase buttons.
  w.prefs().SetInt(keys::Coins, 1000000);
  w.prefs().SetInt(keys::Tokens, 1000);
  w.Load();
  w.OpenShowroom();
  w.ShowInShowroom(silver);
  w.showroom().PurchaseCar();
  w.showroom().PurchaseCarWithTokens();
  EXPECT_EQ(w.prefs().GetInt(keys::Coins), 1000000);
  EXPECT_EQ(w.prefs().GetInt(keys::Tokens), 1000);
}

TEST(CarRig, DraggingOrHoldingAnArrowTurnsTheCar) {
  GarageWorld w;
  w.Own({0});
  w.Load();
  w.OpenGarage();
  CarTurntable& table = *w.screen.turntable;
  Input& input = w.h.engine().Get<Input>();
  // Each pointer event is followed by a frame, so the turntable handles the press, the move and
  // the release one at a time.
  input.PushPointerDown(1, 640.0f, 400.0f);
  w.h.RunFrames(1);
  input.PushPointerMove(1, 740.0f, 400.0f);
  w.h.RunFrames(1);
  // The pointer moved from x 640 to 740, which is 100 units at this screen size, and the yaw is
  // that distance times the degrees per unit.
  EXPECT_NEAR(table.yaw, 100.0f * table.DegreesPerReferenceUnit, 0.01f);
  input.PushPointerUp(1, 740.0f, 400.0f);
  w.h.RunFrames(1);
  // If the drag were still followed, this move would add another 160 units to the turn.
  input.PushPointerMove(1, 900.0f, 400.0f);  // a lifted finger turns nothing
  w.h.RunFrames(1);
  const float afterDrag = table.yaw;
  EXPECT_NEAR(afterDrag, 100.0f * table.DegreesPerReferenceUnit, 0.01f);

  input.PushKeyDown("left");
  w.h.RunFor(0.5);
  input.PushKeyUp("left");
  w.h.RunFrames(1);
  // Holding left lowers the yaw. Half a second at full speed would turn it by 0.5 times the key
  // speed; asking for more than 0.4 leaves room for frame timing.
  EXPECT_LT(table.yaw, afterDrag - 0.4f * table.KeyDegreesPerSecond);
}

struct LockWorld {
  Harness h{1, false};
  CarLocked* lock = nullptr;
  GameObject* buy = nullptr;
  GameObject* select = nullptr;
  // Set this before Load(): the builder calls it after its own defaults, so a test can override
  // any of them.
  std::function<void(CarLocked&)> configure;

  LockWorld() {
    h.engine().RegisterScene("LockFixture", [this](Scene& s) {
      GameObject& canvas = build::Canvas(s, "Canvas", 0);
      buy = &build::Button(s, canvas, "Buy", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, "").gameObject();
      select = &build::Button(s, canvas, "Select", {{0.5f, 0.5f}, {0, 200}, {100, 100}}, "").gameObject();
      // Both buttons start hidden, so one that is visible after the load was switched on by the
      // lock.
      buy->SetActive(false);
      select->SetActive(false);
      lock = &s.CreateObject("Lock").AddComponent<CarLocked>();
      // Equal names make this the free car, which starts unlocked. A test gets a locked car by
      // changing CarName alone.
      lock->FreeCarName = Name(0);
      lock->CarName = Name(0);
      lock->BuyButton = buy;
      lock->SelectButton = select;
      lock->Colors = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1)};
      lock->Body = std::make_shared<Material>("carbody");
      // Calling an empty std::function throws, so a test that sets no override needs this check.
      if (configure) configure(*lock);
    });
  }
};

TEST(CarLockedTest, FreeCarStartsUnlockedOthersBuyWithTheirOwnKeys) {
  struct Case {
    const char* what;
    bool pro;
    int money, fpoints;
    bool unlocked;
    int moneyAfter, fpointsAfter;
  } cases[] = {
      {"exactly the price", false, 300, 0, true, 0, 0},
      {"one short", false, 299, 1000, false, 299, 1000},
      {"pro car pays in FPoints", true, 1000, 300, true, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LockWorld w;
    w.configure = [&](CarLocked& l) {
      // The name now differs from FreeCarName, so the lock starts closed and saves its state under
      // this car's own key.
      l.CarName = Name(1);
      l.CarPrice = 300;
      l.isPro = c.pro;
    };
    w.h.prefs().SetInt(keys::Money, c.money);
    w.h.prefs().SetInt(keys::FPoints, c.fpoints);
    w.h.Load("LockFixture");
    EXPECT_EQ(w.h.prefs().GetString(keys::carlock::Lock(Name(1))), CarLocked::kLocked);
    EXPECT_TRUE(w.buy->activeSelf());
    // At a price of 300, a balance of 300 falls to 0 and 299 is refused untouched, even with 1000
    // FPoints at hand. The pro car takes its 300 from FPoints and leaves the 1000 Money alone.
    w.lock->Buy();
    EXPECT_EQ(!w.lock->locked, c.unlocked);
    EXPECT_EQ(w.h.prefs().GetString(keys::carlock::Lock(Name(1))),
              c.unlocked ? CarLocked::kUnlocked : CarLocked::kLocked);
    EXPECT_EQ(w.h.prefs().GetInt(keys::Money), c.moneyAfter);
    EXPECT_EQ(w.h.prefs().GetInt(keys::FPoints), c.fpointsAfter);
    EXPECT_EQ(w.select->activeSelf(), c.unlocked);
  }
}

TEST(CarLockedTest, FreeCarSelectsAndKeepsItsColour) {
  LockWorld w;
  // An index other than 0 is used because a key that was never written would also read as 0.
  w.configure = [](CarLocked& l) { l.myCarIndex = 2; };
  w.h.Load("LockFixture");
  EXPECT_EQ(w.h.prefs().GetString(keys::carlock::Lock(Name(0))), CarLocked::kUnlocked);
  EXPECT_FALSE(w.lock->locked);
  EXPECT_TRUE(w.select->activeSelf());
  w.lock->SelectCar();
  EXPECT_EQ(w.h.prefs().GetInt(keys::SelectedIndex), 2);
  // The button stays in place but stops responding once its car has been selected.
  EXPECT_FALSE(w.select->GetComponent<UIButton>()->interactable);

  w.lock->ChangeColor(1);
  EXPECT_EQ(w.lock->Body->GetColor("_DiffuseColor"), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(w.h.prefs().GetInt(keys::carlock::Colour(Name(0))), 1);
  w.lock->ChangeColor(7);  // no such colour: nothing changes
  EXPECT_EQ(w.h.prefs().GetInt(keys::carlock::Colour(Name(0))), 1);
  w.lock->SetStockColor();
  // Colour 1 was the last one accepted, so it is what the stock key receives; the rejected 7
  // leaves no trace.
  EXPECT_EQ(w.h.prefs().GetInt(keys::carlock::StockColour(Name(0))), 1);
}

// --- through the real menu scene

struct MenuWorld {
  Harness h;
  explicit MenuWorld(std::initializer_list<int> owned, int coins = 0) {
    // Everything is saved before the load, so the menu opens as it would for a returning player
    // who already has these cars and coins.
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
    for (int id : owned) h.prefs().SetInt(keys::car::Purchased(Name(id)), 1);
    h.prefs().SetInt(keys::Coins, coins);
    h.Load("Garage");
    h.RunFrames(2);
  }
  MenuManager& menu() { return h.Get<MenuManager>("MenuManager"); }
  GarageMenu& garage() { return h.Get<GarageMenu>("GarageMenuChild"); }
};

TEST(GarageScene, BuyingFromTheMainMenuAndSelecting) {
  const int price = Catalog().cars[1].Price;
  // The player has exactly the price of car 1, so the purchase leaves 0 and the next car is out of
  // reach.
  MenuWorld w({0}, price);
  ASSERT_TRUE(w.h.Click("ShowCarDealer"));
  EXPECT_EQ(w.menu().currentmenuindex, MenuIndex::atShowRoom);
  ASSERT_TRUE(w.h.Click("NextCar.ShowRoom"));
  EXPECT_EQ(w.h.Text("CarName_Label"), Catalog().cars[1].myName);
  ASSERT_TRUE(w.h.Click("PurchaseCar.Silver"));
  EXPECT_EQ(w.h.prefs().GetInt(keys::Coins), 0);
  EXPECT_EQ(w.h.prefs().GetInt(keys::car::Purchased(Name(1))), 1);
  ASSERT_TRUE(w.h.Click("SelectCar"));
  EXPECT_EQ(w.h.prefs().GetInt(keys::PlayerCarId), 1);

  // The next car costs more than is left: the one pop-up, nothing bought.
  ASSERT_TRUE(w.h.Click("NextCar.ShowRoom"));
  ASSERT_TRUE(w.h.Click("PurchaseCar.Silver"));
  EXPECT_TRUE(w.h.Object("OutOfCOinsPopUp").activeInHierarchy());
  EXPECT_EQ(w.h.prefs().GetInt(keys::car::Purchased(Name(2))), 0);
}

TEST(GarageScene, BackFromPaintReturnsToTheCarShownThenToTheMainMenu) {
  // Car 1 is not owned, so a single step in the garage goes from 0 to 2. Returning to 2 is then
  // distinct from falling back to the current car 0.
  MenuWorld w({0, 2});
  ASSERT_TRUE(w.h.Click("ShowGarage"));
  EXPECT_EQ(w.menu().currentmenuindex, MenuIndex::atGarageMenu);
  ASSERT_TRUE(w.h.Click("NextCar.Garage"));
  ASSERT_EQ(w.garage().OnscreenCarId, 2);
  ASSERT_TRUE(w.h.Click("CutomizeCar"));
  w.h.RunFor(0.3);
  EXPECT_EQ(w.menu().currentmenuindex, MenuIndex::atCust_frm_Grg);
  // The same button is used for both steps back, and the position decides where each leads: from
  // paint to the garage, then from the garage to the main menu.
  w.menu().BackButton();
  w.h.RunFrames(2);
  EXPECT_EQ(w.menu().currentmenuindex, MenuIndex::atGarageMenu);
  EXPECT_EQ(w.garage().OnscreenCarId, 2);
  EXPECT_TRUE(w.h.Object("Model_" + Name(2)).activeInHierarchy());
  EXPECT_TRUE(w.h.Object("NextCar.Garage").activeInHierarchy());

  // The flat backdrop stays off while the car rig is on screen and returns with the main menu.
  EXPECT_FALSE(w.h.Object("BackgroundSprites").activeInHierarchy());
  w.menu().BackButton();
  w.h.RunFrames(2);
  EXPECT_EQ(w.menu().currentmenuindex, MenuIndex::atMainMenu);
  EXPECT_TRUE(w.h.Object("BackgroundSprites").activeInHierarchy());
}

TEST(GarageScene, ACarModelIsBuiltWhenFirstShownInItsRecordsPaint) {
  MenuWorld w({0, 2});
  // The names of the model's direct children are copied at each call, so an empty list means that
  // the model has not been built yet.
  auto parts = [&](int id) {
    std::vector<std::string> names;
    for (const GameObject* c : w.h.Object("Model_" + Name(id)).children()) names.push_back(c->name());
    return names;
  };
  EXPECT_TRUE(parts(2).empty()) << "not shown yet";
  ASSERT_TRUE(w.h.Click("ShowGarage"));
  ASSERT_TRUE(w.h.Click("NextCar.Garage"));
  ASSERT_EQ(w.garage().OnscreenCarId, 2);

  const std::vector<std::string> model{"Body", "Wheel", "Wheel", "Wheel", "Wheel"};
  EXPECT_EQ(parts(2), model);
  EXPECT_TRUE(parts(1).empty()) << "an unowned car the garage stepped over";
  // The body is the model's first child, as the list above has just confirmed, so front() is
  // neither empty nor a wheel.
  GameObject& body = *w.h.Object("Model_" + Name(2)).children().front();
  const auto* renderer = body.GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->meshName, "car_" + std::to_string(Catalog().cars[2].id));
  ASSERT_EQ(renderer->materials.size(), 1u);
  // This compares the pointers, not the colours. A copy of the material would look the same now
  // but would miss later paint changes made through the record.
  EXPECT_EQ(renderer->materials[0], w.h.Object(Name(2)).GetComponent<CarSpecs>()->mymaterial)
      << "the paint the record changes is the one drawn";
  ASSERT_EQ(body.children().size(), 2u);
  EXPECT_EQ(body.children()[0]->name(), "Glass");
  EXPECT_EQ(body.children()[1]->name(), "Lights");
}

}  // namespace
}  // namespace zr::test
