// The upgrade screen: what it previews is what a purchase applies and charges, a balance one
// short changes nothing, and stored stages outside 0-3 cannot lead it outside its tables.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "cars/car_specs.h"
#include "cars/car_catalog.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "menus/upgrades/my_car_upgrade_menu.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/pref_store.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/menu/upgrades.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_build.h"
#include "support/harness.h"

namespace zr::test {
namespace {

const GameContent& Content() { return GameContent::Shared(); }

// The position is the number of the upgrade kind used throughout: in Stage, OnScreenUpgrade and
// upgradeScoreGain. The names complete object names such as "MoveToUpgrade.Tire". There is no
// range check, so k must be 0 to 6.
std::string Kind(int k) {
  const char* names[] = {"Tire", "Nitrous", "Exhaust", "Engine", "Gearbox", "Body", "Turbo"};
  return names[k];
}

// The profile's objects, an out-of-coins prompt and the upgrade screen, opened on car 0.
// `store` edits the saved state before the scene loads, `car` car 0's record before the screen opens.
struct UpgradeWorld {
  Harness h{1, false};
  ProfileObjects profile;
  UpgradeScreen screen;
  // Belongs to the scene; this is a borrowed pointer, null until the scene has been built.
  GameObject* popup = nullptr;

  explicit UpgradeWorld(const std::function<void(PrefStore&)>& store = {},
                        const std::function<void(CarSpecs&)>& car = {}) {
    // The builder runs during Load and fills the members through this, so profile, screen and
    // popup cannot be used before then, and the object must stay where it was built.
    h.engine().RegisterScene("Upgrades", [this](Scene& s) {
      BuildSharedObjects(s);
      GameObject& canvas = build::Canvas(s, "Canvas", 0);
      profile = BuildProfileObjects(s, Content(), canvas);
      GameObject& root = build::Fill(s, canvas, "CarUpgradeMenu");
      popup = &build::Panel(s, canvas, "OutOfCOinsPopUp", {{0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 300.0f}});
      // Starts hidden, so a test that finds it active knows that a purchase raised it.
      popup->SetActive(false);
      screen = BuildUpgradeScreen(s, root, Content(), profile, nullptr, popup);
    });
    // The order matters: saved values have to be in place before the load reads them, while the
    // car's record exists only after it. The screen is activated last, so it opens on the edited
    // record.
    if (store) store(h.prefs());
    h.Load("Upgrades");
    if (car) car(Car());
    screen.root->SetActive(true);
    h.RunFrames(1);
  }

  // The live record that the screen works on, not a copy: a change made through it affects the
  // next preview or purchase.
  CarSpecs& Car() { return *profile.records[0]; }
  MyCarUpgradeMenu& Menu() { return *screen.menu; }
  const std::string& Name() { return Car().CarName; }
  int Key(const std::string& key) { return h.prefs().GetInt(key); }
  int Coins() { return h.prefs().GetInt(keys::Coins); }
  // Writes the saved balance and has the profile read it again. Without the second step the
  // profile would go on with its old copy, and a purchase would be tested against that.
  void SetCoins(int coins) {
    h.prefs().SetInt(keys::Coins, coins);
    profile.profile->UserPrefRead();
  }
  bool Shown(std::string_view name) { return h.Object(name).activeInHierarchy(); }
  // stoi throws on text that is not a number, so this is for labels known to hold one. An empty
  // label, such as the cost at the top stage, is read with Text instead.
  int Number(std::string_view name) { return std::stoi(h.Text(name)); }

  struct Saved {
    int power, weight, grip, gear, score, coins;
    std::array<int, 7> stages;
    // The default comparison covers every field, so one EXPECT_EQ can show that a refused purchase
    // changed neither stats, score, stages nor coins.
    bool operator==(const Saved&) const = default;
  };
  // Reads from the store alone, so the tests compare what was saved and not just what the record
  // holds in memory.
  Saved Snapshot() {
    Saved s{Key(keys::car::StockPower(Name())), Key(keys::car::StockWeight(Name())), Key(keys::car::StockGrip(Name())),
            Key(keys::car::StockGear(Name())),  Key(keys::car::Score(Name())),       Coins(),
            {}};
    for (int k = 0; k < 7; ++k) s.stages[static_cast<std::size_t>(k)] = Key(keys::car::Stage(Name(), k));
    return s;
  }
};

TEST(UpgradeScreen, EngineToTheMaximumWithExactlyEachPrice) {
  UpgradeWorld w;
  const CarSpecs& car = w.Car();
  // The engine is kind 3, so its base gain sits at index 3.
  const int a = Content().tuning.upgradeScoreGain[3];
  ASSERT_EQ(w.Menu().OnScreenUpgrade, 3) << "the screen opens on the engine";

  for (int stage = 1; stage <= 3; ++stage) {
    const int price = car.EngineUpgrade_Cost[static_cast<std::size_t>(stage)];
    const int power = car.EngineUpgrade_Value[static_cast<std::size_t>(stage)];
    // The first engine stage counts double. With a base gain of 10, the three stages would add 20,
    // 10 and 10.
    const int gain = stage == 1 ? 2 * a : a;
    const UpgradeWorld::Saved before = w.Snapshot();
    // Set after the snapshot, so before.coins is not this balance. The test compares only the
    // coins left afterwards, which must be 0.
    w.SetCoins(price);

    EXPECT_EQ(w.Number("Cost"), price);
    EXPECT_EQ(w.Number("Upg_Power_Label"), power);
    // Each engine stage costs 25 grip. The label shows the plain amount and the GripDec marker
    // gives the direction; the saved grip below falls by the same 25.
    EXPECT_EQ(w.Number("Upg_Grip_Label"), 25);
    EXPECT_TRUE(w.Shown("PowerInc") && w.Shown("GripDec"));
    EXPECT_EQ(w.Number("Upgraded_Score_Label"), before.score + gain);

    ASSERT_TRUE(w.h.Click("UpgradeCar")) << "stage " << stage;
    const UpgradeWorld::Saved after = w.Snapshot();
    EXPECT_EQ(after.power, before.power + power);
    EXPECT_EQ(after.grip, before.grip - 25);
    EXPECT_EQ(after.stages[3], stage);
    EXPECT_EQ(after.score, before.score + gain);
    EXPECT_EQ(after.coins, 0);
    // The label for the current score is redrawn by the purchase itself, with no need to reopen
    // the screen.
    EXPECT_EQ(w.Number("C_Car_Score_Label"), after.score);
    EXPECT_FALSE(w.popup->activeSelf());
  }

  // At the top: the sign instead of the button, no price, no change, the score stays.
  EXPECT_TRUE(w.Shown("MaxFittedSign"));
  EXPECT_FALSE(w.Shown("UpgradeCar"));
  EXPECT_EQ(w.h.Text("Cost"), "");
  EXPECT_FALSE(w.Shown("Upg_Power_Label") || w.Shown("Upg_Grip_Label"));
  EXPECT_EQ(w.Number("Upgraded_Score_Label"), w.Number("C_Car_Score_Label"));
  EXPECT_FALSE(w.h.Click("UpgradeCar"));
  // Plenty of coins, so a refusal cannot be put down to the balance.
  w.SetCoins(1000000);
  const UpgradeWorld::Saved top = w.Snapshot();
  // Called directly because the button is hidden at the top stage, so the limit has to hold in the
  // method too.
  w.Menu().UpgradeCar();
  EXPECT_EQ(w.Snapshot(), top) << "nothing is sold past stage 3";
}

// The price tested is the price charged, even where the next stage costs more than the balance.
TEST(UpgradeScreen, ChargesThePriceItTestedNotTheNextStages) {
  // The tables are indexed by the stage being bought, with 0 unused. Buying stage 1 with 600 coins
  // must take 600; a price looked up again after the stage had gone up would be 1400 and leave
  // -800.
  UpgradeWorld w({}, [](CarSpecs& c) { c.EngineUpgrade_Cost = {0, 600, 1400, 2000}; });
  w.SetCoins(600);
  w.Menu().MoveToUpgrade(3);
  ASSERT_EQ(w.Number("Cost"), 600);
  ASSERT_TRUE(w.h.Click("UpgradeCar"));
  EXPECT_EQ(w.Coins(), 0);
  EXPECT_EQ(w.Key(keys::car::Stage(w.Name(), 3)), 1);
  EXPECT_EQ(w.Number("Cost"), 1400) << "the next stage's price is only shown";
}

// Every kind, picked by its card: one short shows the prompt and changes nothing; exactly the
// price buys the stage shown, leaves 0 and applies the previewed changes.
TEST(UpgradeScreen, EveryKindOneShortThenExactly) {
  UpgradeWorld w;
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(Kind(k));
    ASSERT_TRUE(w.h.Click("MoveToUpgrade." + Kind(k)));
    EXPECT_EQ(w.Menu().OnScreenUpgrade, k);
    EXPECT_TRUE(w.Shown("UpgradeBanner_" + Kind(k)));
    // Taken before the purchase, so the changes found in the store afterwards are measured against
    // what the screen promised.
    const UpgradePreview next = w.Menu().Preview(w.Car(), k);
    ASSERT_TRUE(next.buyable);
    EXPECT_EQ(w.Number("Cost"), next.price);

    // One coin short must raise the prompt and leave the whole snapshot equal, coins included.
    w.SetCoins(next.price - 1);
    const UpgradeWorld::Saved before = w.Snapshot();
    ASSERT_TRUE(w.h.Click("UpgradeCar"));
    EXPECT_TRUE(w.popup->activeSelf());
    EXPECT_EQ(w.Snapshot(), before);
    // Hidden again by hand, so that the check after the second click shows the successful purchase
    // did not raise it.
    w.popup->SetActive(false);

    w.SetCoins(next.price);
    ASSERT_TRUE(w.h.Click("UpgradeCar"));
    const UpgradeWorld::Saved after = w.Snapshot();
    EXPECT_EQ(after.coins, 0);
    EXPECT_EQ(after.stages[static_cast<std::size_t>(k)], 1);
    // The preview's numbers carry their sign, so all four stats are checked by adding: a loss is a
    // negative entry.
    EXPECT_EQ(after.power, before.power + next.power);
    EXPECT_EQ(after.weight, before.weight + next.weight);
    EXPECT_EQ(after.grip, before.grip + next.grip);
    EXPECT_EQ(after.gear, before.gear + next.gear);
    EXPECT_EQ(after.score, before.score + next.gain);
    EXPECT_FALSE(w.popup->activeSelf());
  }
}

TEST(UpgradeScreen, FirstStagesScoreMoreByTheirFormulas) {
  UpgradeWorld w;
  const auto& g = Content().tuning.upgradeScoreGain;
  // The bonus for a first stage, in whole-number division. If every base gain were 10, the row
  // would be 13, 15, 14, 20, 27, 31 and 13.
  const int first[7] = {g[0] + g[0] / 3,      g[1] + g[1] / 2, g[2] + g[2] / 3 + 1, 2 * g[3],
                        g[4] + g[4] / 2 + 12, g[5] + g[5] / 3 + 18, g[6] + g[6] / 3};
  for (int k = 0; k < 7; ++k) {
    // Stage returns a reference into the record, so the stage is set directly and Preview is asked
    // without a purchase or a redraw.
    w.Car().Stage(k) = 0;
    EXPECT_EQ(w.Menu().Preview(w.Car(), k).gain, first[k]) << Kind(k);
    // Buying stage 2 or 3 earns just the base gain.
    for (int stage : {1, 2}) {
      w.Car().Stage(k) = stage;
      EXPECT_EQ(w.Menu().Preview(w.Car(), k).gain, g[static_cast<std::size_t>(k)]) << Kind(k) << " " << stage;
    }
  }
}

// A light body loses grip by the next tire stage's value less 25; with the tires at the top the
// last tire entry stands in, the same number in the preview and in the purchase.
TEST(UpgradeScreen, BodyGripLossFollowsTheTireTable) {
  struct Case {
    int tireStage, bodyValue, gripLoss;
  };
  // With the tire values 0, 30, 35, 45 set below, stage 0 looks at 30 and loses 5, stage 1 looks
  // at 35 and loses 10, and stage 3 has no next entry, so it uses 45 and loses 20. A body value of
  // 30 costs no grip.
  const Case cases[] = {{0, 40, 5}, {1, 40, 10}, {3, 40, 20}, {3, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tire " + std::to_string(c.tireStage) + ", body " + std::to_string(c.bodyValue));
    UpgradeWorld w({}, [&](CarSpecs& car) {
                     car.TireUpgrade_Value = {0, 30, 35, 45};
                     car.BodyUpgrade_Value = {0, c.bodyValue, c.bodyValue, c.bodyValue};
                     car.Tire_Stage = c.tireStage;
                     car.RefreshData();
                   });
    // The body is still at stage 0, so the stage on sale is 1.
    const int price = w.Car().BodyUpgrade_Cost[1];
    w.SetCoins(price);
    ASSERT_TRUE(w.h.Click("MoveToUpgrade.Body"));
    // A loss of zero hides both the label and its marker instead of showing 0.
    EXPECT_EQ(w.Shown("Upg_Grip_Label"), c.gripLoss != 0);
    EXPECT_EQ(w.Shown("GripDec"), c.gripLoss != 0);
    if (c.gripLoss != 0) {
      EXPECT_EQ(w.Number("Upg_Grip_Label"), c.gripLoss);
    }
    const UpgradeWorld::Saved before = w.Snapshot();
    ASSERT_TRUE(w.h.Click("UpgradeCar"));
    EXPECT_EQ(w.Snapshot().grip, before.grip - c.gripLoss);
    EXPECT_EQ(w.Snapshot().weight, before.weight + c.bodyValue);
  }
}

// Stages stored outside 0-3 show and sell as their nearest end; the store keeps its value.
TEST(UpgradeScreen, StoredStagesOutsideTheTablesAreClamped) {
  // Saved values are keyed by the car's name, and the store is edited before any record exists, so
  // the name has to come from the catalog.
  std::string name = Content().catalog.cars[0].CarName;
  UpgradeWorld w([&](PrefStore& s) {
    s.SetInt(keys::car::Stage(name, 3), 7);
    s.SetInt(keys::car::Stage(name, 0), -2);
  });
  EXPECT_TRUE(w.h.Logged("outside 0-3"));
  // The screen opens on the engine, whose stored 7 counts as 3, the top stage.
  EXPECT_TRUE(w.Shown("MaxFittedSign"));
  w.SetCoins(1000000);
  // Despite a million coins nothing is bought, and the stored 7 is not rewritten to 3.
  w.Menu().UpgradeCar();
  EXPECT_EQ(w.Coins(), 1000000);
  EXPECT_EQ(w.Key(keys::car::Stage(name, 3)), 7);

  ASSERT_TRUE(w.h.Click("MoveToUpgrade.Tire"));
  // The tires' stored -2 counts as 0, so the screen offers stage 1 at the price at index 1.
  EXPECT_TRUE(w.Shown("CurrentStage_0") && w.Shown("NextStage_1"));
  const int price = w.Car().TireUpgrade_Cost[1];
  EXPECT_EQ(w.Number("Cost"), price);
  ASSERT_TRUE(w.h.Click("UpgradeCar"));
  EXPECT_EQ(w.Coins(), 1000000 - price);
  // A purchase does write the stage: the stored -2 becomes 1, not -1.
  EXPECT_EQ(w.Key(keys::car::Stage(name, 0)), 1);
}

// The player's road in the real menu scene: garage, its upgrade button, the engine's first stage
// with exactly its price.
TEST(UpgradeScreen, FromTheGarageInTheMenuScene) {
  Harness h;
  const CarData& car = Content().catalog.cars[0];
  // Read from the catalog, since the price has to be saved as the balance before the scene and its
  // records exist.
  const int price = car.Upgrade(UpgradeKind::Engine).cost[1];
  h.prefs().SetInt(keys::isFirstRun, 0);
  h.prefs().SetInt(keys::isAssistantAppeared, 1);
  // Marks the car as owned, so that the garage leads to its upgrades.
  h.prefs().SetInt(keys::car::Purchased(car.CarName), 1);
  h.prefs().SetInt(keys::Coins, price);
  h.Load("Garage");
  h.RunFor(0.5);
  ASSERT_TRUE(h.Click("ShowGarage"));
  h.RunFor(0.2);
  ASSERT_TRUE(h.Click("ShowUpgradesMenu"));
  h.RunFor(0.2);
  auto& manager = *h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>();
  // The index records that the upgrade screen was reached from the garage.
  EXPECT_EQ(manager.currentmenuindex, MenuIndex::atUpg_frm_Grg);
  // Read after the load and just before the purchase, so they are the values that the purchase
  // starts from.
  const int power = h.prefs().GetInt(keys::car::StockPower(car.CarName));
  const int grip = h.prefs().GetInt(keys::car::StockGrip(car.CarName));
  const int score = h.prefs().GetInt(keys::car::Score(car.CarName));
  ASSERT_TRUE(h.Click("UpgradeCar"));
  EXPECT_EQ(h.prefs().GetInt(keys::car::StockPower(car.CarName)), power + car.Upgrade(UpgradeKind::Engine).value[1]);
  EXPECT_EQ(h.prefs().GetInt(keys::car::StockGrip(car.CarName)), grip - 25);
  EXPECT_EQ(h.prefs().GetInt(keys::car::Stage(car.CarName, 3)), 1);
  // The first engine stage counts double here too, as in the test on the bare screen.
  EXPECT_EQ(h.prefs().GetInt(keys::car::Score(car.CarName)), score + 2 * Content().tuning.upgradeScoreGain[3]);
  EXPECT_EQ(h.prefs().GetInt(keys::Coins), 0);
}

TEST(UpgradeScreen, NextAndPreviousWrapRound) {
  UpgradeWorld w;
  // Sets the field without a redraw; the button then has to step from 6, the last kind, to 0.
  w.Menu().OnScreenUpgrade = 6;
  ASSERT_TRUE(w.h.Click("NextUpgrade"));
  EXPECT_EQ(w.Menu().OnScreenUpgrade, 0);
  EXPECT_TRUE(w.Shown("UpgradeSprite_Tire"));
  EXPECT_FALSE(w.Shown("UpgradeSprite_Turbo"));
  ASSERT_TRUE(w.h.Click("PrevUpgrade"));
  // Stepping back from 0 must give 6 and not -1, which would index outside the tables.
  EXPECT_EQ(w.Menu().OnScreenUpgrade, 6);
  EXPECT_TRUE(w.Shown("UpgradeBanner_Turbo"));
}

}  // namespace
}  // namespace zr::test
