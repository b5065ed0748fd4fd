/*
 * Checks how a car's saved state travels between the preference store, its CarSpecs record, the
 * catalogue and the label on screen. A typical test sets store keys or configured record fields,
 * calls Load to build the scene and run the first read, then compares the record with the store.
 * Order matters: what is set before Load is what the first read finds, so a later change to the
 * store is followed by another ReadData. StoredMenu replaces the shared world with an engine on a
 * SQLite file, so that saving can be followed from one engine to the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cars/car_manager.h"
#include "platform/render/material.h"
#include "platform/store/sqlite_pref_store.h"
#include "platform/store/store_test_support.h"
#include "profile/profile_world.h"
#include "profile/saved_keys.h"

namespace zr::test {
namespace {

using test::ProfileWorld;
namespace car = keys::car;

constexpr int kRecord = 2;  // a car with vinyls 0 to 3

// With no keys stored, the first read has to write the defaults and also put them into the record.
// If a configured stage of 2 stayed in the record behind a stored 0, the next RefreshData would
// save the 2 and the car would gain an upgrade nobody bought.
TEST(CarSpecs, AFirstReadWritesTheDefaultsAndTheRecordHoldsWhatItWrote) {
  ProfileWorld w;
  w.configure = [](Scene&, ProfileObjects& o) {
    // Configured values a first read must not keep behind the defaults it writes.
    CarSpecs& r = *o.records[kRecord];
    r.Tire_Stage = 2;
    r.Turbo_Stage = 3;
    r.VinylsColorID = {5, 5, 5, 5};
    r.engineclass = "";
  };
  w.Load();
  const CarSpecs& r = w.car(kRecord);
  const CarData& d = w.data(kRecord);
  const std::string& n = d.CarName;
  for (int kind = 0; kind < 7; ++kind) {
    EXPECT_EQ(w.prefs().Get(car::Stage(n, kind)), PrefValue(0)) << kind;
    // Casting const away is legal here because the record itself is not const; only this reference
    // to it is.
    EXPECT_EQ(const_cast<CarSpecs&>(r).Stage(kind), 0) << kind;
  }
  for (int v = 0; v < 4; ++v) {
    const int expected = v == 2 ? 11 : 9;
    EXPECT_EQ(w.prefs().GetInt(car::VinylColourId(n, v)), expected) << v;
    EXPECT_EQ(r.VinylsColorID[static_cast<size_t>(v)], expected) << v;
  }
  EXPECT_EQ(w.prefs().GetInt(car::ColourId(n)), d.StockColorID);
  EXPECT_EQ(r.CarColorID, d.StockColorID);
  EXPECT_EQ(w.prefs().GetInt(car::CurrentVinylId(n)), 0);
  EXPECT_EQ(w.prefs().GetInt(car::Purchased(n)), 0);
  EXPECT_EQ(w.prefs().GetInt(car::BareVinylPurchased(n)), 1);
  for (int v = 1; v < 4; ++v) EXPECT_EQ(w.prefs().Get(car::VinylPurchased(n, v)), PrefValue(0)) << v;
  EXPECT_EQ(w.prefs().GetInt(car::Price(n, false)), d.Price);
  EXPECT_EQ(w.prefs().GetInt(car::StockPower(n)), d.StockPower_Value);
  EXPECT_EQ(w.prefs().GetInt(car::Score(n)), d.C_Car_Score);
  EXPECT_EQ(w.prefs().GetString(car::LastRunTime(n)), "00:00:00");
  EXPECT_EQ(r.engineclass, d.engineclass) << "from the class when it becomes active";
  EXPECT_EQ(r.CurrentTexture, "vinyl_none");
  EXPECT_EQ(r.mymaterial->GetFloat("_decalPower"), 0.0f);
  EXPECT_TRUE(r.isVinylPurchased[0]) << "the bare body keeps its configured ownership";

  // What the garage then saves is what it showed.
  w.car(kRecord).RefreshData();
  EXPECT_EQ(w.prefs().GetInt(car::Stage(n, 0)), 0);
  EXPECT_EQ(w.prefs().GetInt(car::Stage(n, 6)), 0);
}

// The keys are spelled out by hand instead of being built with the car:: helpers, so a tidied
// helper fails here. Saved games are found only under these exact strings: the space before Turbo,
// the missing underscore before Score, and "isCar_" for vinyl 0 against "isCar" for vinyl 1.
TEST(CarSpecs, KeysKeepTheirOddSpellingsAndTheCarNameAsStoredSpacesAndAll) {
  ProfileWorld w;
  w.Load();
  const std::string& spaced = w.data(0).CarName;
  ASSERT_NE(spaced.find(' '), std::string::npos) << "the data should hold a car name with a space";
  for (const std::string& key : {"Car_" + spaced + "_ Turbo_StageLevel", "Car_" + spaced + "Score",
                                 "Car" + spaced + "_Vinyl_2_ColourID", "isCar" + spaced + "_1_VinylPurchased",
                                 "isCar_" + spaced + "_0_VinylPurchased", "Car+" + spaced + "_LastRunTime"}) {
    EXPECT_TRUE(w.prefs().HasKey(key)) << key;
  }
}

TEST(CarSpecs, AProCarPricesUnderProPriceUntilItsStoredProFlagSaysOtherwise) {
  ProfileWorld w;
  const int pro = 4;
  const CarData& d = w.data(pro);
  ASSERT_TRUE(d.isPro);
  w.Load();
  EXPECT_EQ(w.prefs().GetInt(car::Pro(d.CarName)), 1);
  EXPECT_EQ(w.prefs().GetInt(car::Price(d.CarName, true)), d.Price);
  EXPECT_FALSE(w.prefs().HasKey(car::Price(d.CarName, false)));

  // The pro price is raised by 50 so that the two possible sources differ. Once the flag is 0 the
  // ordinary price key is still absent, so it gets the catalogue price, and the raised amount
  // under the pro key is not carried over.
  w.prefs().SetInt(car::Pro(d.CarName), 0);
  w.prefs().SetInt(car::Price(d.CarName, true), d.Price + 50);
  w.car(pro).ReadData();
  EXPECT_FALSE(w.car(pro).isPro);
  EXPECT_EQ(w.prefs().GetInt(car::Price(d.CarName, false)), d.Price) << "the price moves to the ordinary key";
  EXPECT_EQ(w.car(pro).Price, d.Price);
}

// A stored 2 tells the two rules apart: a test for exactly 1 gives false for the owned and pro
// flags, while a test for non-zero gives true for vinyl 1.
TEST(CarSpecs, OwnedAndProFlagsCountOnlyAsOneAndVinylOwnershipAsAnythingButZero) {
  ProfileWorld w;
  const std::string& n = w.data(kRecord).CarName;
  w.prefs().SetInt(car::Purchased(n), 2);
  w.prefs().SetInt(car::Pro(n), 2);
  w.prefs().SetInt(car::VinylPurchased(n, 1), 2);
  w.prefs().SetInt(car::VinylPurchased(n, 2), 0);
  w.Load();
  EXPECT_FALSE(w.car(kRecord).isPurchased);
  EXPECT_FALSE(w.car(kRecord).isPro);
  EXPECT_TRUE(w.car(kRecord).isVinylPurchased[1]);
  EXPECT_FALSE(w.car(kRecord).isVinylPurchased[2]);
}

TEST(CarSpecs, OutOfRangeStoredIdsFallBackToTheFirstEntryWithAWarning) {
  struct Case {
    const char* name;
    bool carId;
    int stored;
  };
  // The vinyls run from 0 to 3, so 4 is the first id past the end. Negative ids need their own
  // cases because a check against the upper bound alone would let them through.
  for (const Case& c : std::vector<Case>{{"car id past the end", true, 999},
                                         {"negative car id", true, -1},
                                         {"vinyl past the end", false, 4},
                                         {"negative vinyl", false, -3}}) {
    SCOPED_TRACE(c.name);
    ProfileWorld w;
    const std::string key = c.carId ? std::string(keys::PlayerCarId) : car::CurrentVinylId(w.data(kRecord).CarName);
    w.prefs().SetInt(key, c.stored);
    w.Load();
    if (c.carId) {
      EXPECT_EQ(w.cars().C_CarID, 0);
      EXPECT_EQ(w.cars().C_CarName, w.data(0).myName);
      EXPECT_EQ(w.Shown("PlayerCarNameLabel"), w.data(0).myName);
    } else {
      const CarSpecs& r = w.car(kRecord);
      EXPECT_EQ(r.CurrentVinylIndex, 0);
      EXPECT_EQ(r.CurrentTexture, "vinyl_none");
      EXPECT_EQ(r.mymaterial->GetTexture("_DecalTex"), "");
      EXPECT_EQ(r.mymaterial->GetFloat("_decalPower"), 0.0f);
    }
    EXPECT_EQ(w.prefs().GetInt(key), c.stored) << "left for the next choice to replace";
    ASSERT_EQ(w.h.problems().size(), 1u);
    // Reading again meets the same bad id, which is still in the store, and must not add a second
    // report.
    w.cars().ReadData();
    EXPECT_EQ(w.h.problems().size(), 1u) << "the same stored id is reported once";
  }
}

// The steps build on one another, so their order counts: vinyl 1 is bought in colour 4, applied in
// colour 6 and then recoloured to 2, and each check relies on what the step before left behind.
TEST(CarSpecs, VinylOperationsSaveOwnershipAppliedVinylAndColoursAsEachSays) {
  ProfileWorld w;
  w.Load();
  CarSpecs& r = w.car(kRecord);
  const std::string& n = r.CarName;

  r.ShowTempTexture(r.myTextures[3]);
  EXPECT_EQ(r.mymaterial->GetTexture("_DecalMask"), r.myTextures[3]);
  EXPECT_EQ(r.mymaterial->GetTexture("_DecalTex"), r.myTextures[3]);
  EXPECT_EQ(r.TempTexture, r.myTextures[3]);

  r.PurchaseVinyl(1, 4);
  EXPECT_TRUE(r.isVinylPurchased[1]);
  EXPECT_EQ(w.prefs().GetInt(car::VinylPurchased(n, 1)), 1);
  EXPECT_EQ(r.VinylsColorID[1], 4);
  EXPECT_EQ(r.VinylColorID, 4);
  EXPECT_EQ(r.CurrentTexture, r.myTextures[1]);
  EXPECT_EQ(r.CurrentVinylIndex, 0) << "bought, not applied";
  EXPECT_EQ(w.prefs().GetInt(car::CurrentVinylId(n)), 0);

  r.ApplyVinyl(1, 6);
  EXPECT_EQ(r.CurrentVinylIndex, 1);
  EXPECT_EQ(w.prefs().GetInt(car::CurrentVinylId(n)), 1);
  EXPECT_EQ(w.prefs().GetInt(car::VinylColourId(n, 1)), 6);

  // The arguments are colour first and vinyl second, the reverse of PurchaseVinyl and ApplyVinyl.
  // Colour 2 goes to vinyl 1's key, while the record's entry for that vinyl still holds the 6 from
  // ApplyVinyl.
  r.VInylColorChange(2, 1);
  EXPECT_EQ(w.prefs().GetInt(car::VinylColourId(n, 1)), 2);
  EXPECT_EQ(r.VinylColorID, 2);
  EXPECT_EQ(r.VinylsColorID[1], 6) << "only ApplyVinylColour changes the per-vinyl entry";

  r.CarColourUpdate(7);
  EXPECT_EQ(r.CarColorID, 7);
  EXPECT_EQ(w.prefs().GetInt(car::ColourId(n)), 7);

  r.ApplyVinyl(9, 1);
  EXPECT_EQ(r.CurrentVinylIndex, 1) << "a vinyl the car does not have is refused";
  EXPECT_EQ(w.prefs().GetInt(car::CurrentVinylId(n)), 1);
  // The single report comes from the refused vinyl 9, so the valid operations before it reported
  // nothing.
  EXPECT_EQ(w.h.problems().size(), 1u);
}

TEST(CarsManager, UpdateCarStoresTheKeyNameWhileTheCatalogueShowsTheDisplayName) {
  ProfileWorld w;
  // The shipped names are equal, so the display name is changed before the load to show which of
  // the two is stored and which is displayed.
  w.configure = [](Scene&, ProfileObjects& o) { o.records[3]->myName = "Shown Name"; };
  w.Load();
  w.cars().UpdateCar(3);
  EXPECT_EQ(w.prefs().GetInt(keys::PlayerCarId), 3);
  EXPECT_EQ(w.prefs().GetString(keys::PlayerCarName), w.data(3).CarName);
  EXPECT_EQ(w.prefs().GetInt(keys::CarScore), w.data(3).C_Car_Score);
  EXPECT_EQ(w.cars().C_CarName, "Shown Name");
  EXPECT_EQ(w.cars().C_CarScore, w.data(3).C_Car_Score);
  EXPECT_EQ(w.Shown("PlayerCarNameLabel"), "Shown Name");
}

TEST(CarsManager, CountsOwnedCarsAndRecordsStayLiveWhileTheModelsAreHidden) {
  ProfileWorld w;
  w.prefs().SetInt(car::Purchased(w.data(0).CarName), 1);
  w.Load();
  EXPECT_EQ(w.cars().CollectedCar(), 1);
  EXPECT_EQ(w.cars().PurchasedCars, 1);
  EXPECT_EQ(w.profile().collectedcars, 1);

  // One model is switched on first so that Dis_Cars has something to hide. The records must stay
  // enabled afterwards, which means that hiding a model must not switch off its record.
  w.cars().Cars[2]->SetActive(true);
  w.cars().Dis_Cars();
  for (GameObject* model : w.cars().Cars) EXPECT_FALSE(model->activeSelf());
  for (const CarSpecs* r : w.o.records) EXPECT_TRUE(r->isActiveAndEnabled()) << r->CarName;

  w.car(1).PurchaseCar();
  // The count is taken again by ReadData: car 0 was owned before the load and car 1 has just been
  // bought, which makes 2.
  w.cars().ReadData();
  EXPECT_EQ(w.cars().PurchasedCars, 2);
  EXPECT_EQ(w.prefs().GetInt(car::Purchased(w.data(1).CarName)), 1);
}

TEST(CarsManager, UpgradingTheCurrentCarSavesItsStateAndTheCatalogueFollows) {
  ProfileWorld w;
  w.Load();
  CarSpecs& r = w.car(0);
  const std::string& n = r.CarName;
  r.UpgradePower(20, -5);
  r.Engine_Stage = 1;
  // A gain of 0 saves the power, weight and stage changes without moving the score, so the later
  // call with 12 can be checked against the catalogue score plus 12 alone.
  r.UpGrade_Car(0);
  EXPECT_EQ(w.prefs().GetInt(car::StockPower(n)), w.data(0).StockPower_Value + 20);
  EXPECT_EQ(w.prefs().GetInt(car::StockWeight(n)), w.data(0).StockeWeight_Value - 5);
  EXPECT_EQ(w.prefs().GetInt(car::Stage(n, 3)), 1);
  r.UpGrade_Car(12);
  EXPECT_EQ(w.prefs().GetInt(car::Score(n)), w.data(0).C_Car_Score + 12);
  EXPECT_EQ(w.cars().C_CarScore, w.data(0).C_Car_Score + 12);
}

// A stored score near the int limit stops there when an upgrade adds to it.
TEST(CarSpecs, AnUpgradeOnAScoreNearTheIntLimitStopsAtTheLimit) {
  ProfileWorld w;
  // Adding 12 to a score 3 below the limit would pass it by 9. Signed overflow is undefined in
  // C++, so the sum has to be held at the limit, both in the record and in the store.
  w.prefs().SetInt(car::Score(w.data(0).CarName), std::numeric_limits<int>::max() - 3);
  w.Load();
  CarSpecs& r = w.car(0);
  r.UpGrade_Car(12);
  EXPECT_EQ(r.C_Car_Score, std::numeric_limits<int>::max());
  EXPECT_EQ(w.prefs().GetInt(car::Score(r.CarName)), std::numeric_limits<int>::max());
}

// A menu scene on a real store file: the engine owns the store and commits it at frame ends.
struct StoredMenu {
  std::unique_ptr<Engine> engine;
  ProfileObjects o;
  explicit StoredMenu(const std::string& path) {
    EngineOptions options;
    options.prefs = std::make_unique<SqlitePrefStore>(path);
    engine = std::make_unique<Engine>(std::move(options));
    // The scene builder captures this and fills o when the scene loads, so a StoredMenu has to
    // stay at the address where it was constructed.
    engine->RegisterScene("Menu", [this](Scene& s) { test::BuildProfileScene(s, o); });
    // A constructor cannot use ASSERT_TRUE, which returns from the function with a value
    // expression, so a failed load is only recorded here.
    EXPECT_TRUE(engine->LoadSceneNow("Menu"));
  }
  CarSpecs& car(int id) { return *o.records[static_cast<size_t>(id)]; }
};

TEST(CarSpecs, PurchasesVinylsAndUpgradesSurviveClosingAndReopeningTheStoreFile) {
  test::TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  const CarData& d = GameContent::Shared().catalog.cars[kRecord];
  {
    // The inner block ends this menu, and with it the engine that owns the store, before a second
    // one opens the same file. What the second menu shows therefore comes from the file and not
    // from memory.
    StoredMenu menu(path);
    CarSpecs& r = menu.car(kRecord);
    r.PurchaseCar();
    r.PurchaseVinyl(3, 5);
    r.ApplyVinyl(3, 5);
    r.UpgradeGrip(30);
    r.Tire_Stage = 2;
    // Tire_Stage was set directly on the field, so RefreshData is needed to carry it to the store.
    r.RefreshData();
    menu.o.catalogue->UpdateCar(kRecord);
    // The store is committed at the end of a frame, so one step has to run before the engine goes
    // away.
    menu.engine->Step();
  }
  StoredMenu menu(path);
  const CarSpecs& r = menu.car(kRecord);
  EXPECT_TRUE(r.isPurchased);
  EXPECT_TRUE(r.isVinylPurchased[3]);
  // Vinyl 1 was not bought and serves as the control: ownership must come back per vinyl, not for
  // the whole car.
  EXPECT_FALSE(r.isVinylPurchased[1]);
  EXPECT_EQ(r.CurrentVinylIndex, 3);
  EXPECT_EQ(r.VinylsColorID[3], 5);
  EXPECT_EQ(r.VinylColorID, 5);
  EXPECT_EQ(r.StockGrip_Value, d.StockGrip_Value + 30);
  EXPECT_EQ(r.Tire_Stage, 2);
  EXPECT_EQ(r.mymaterial->GetTexture("_DecalTex"), r.myTextures[3]) << "the applied vinyl dresses the body";
  EXPECT_EQ(r.mymaterial->GetFloat("_decalPower"), 1.0f);
  EXPECT_EQ(menu.o.catalogue->C_CarID, kRecord);
  EXPECT_EQ(menu.o.profile->collectedcars, 1);
}

TEST(CarManager, TakesTheStoredSelectionWithoutCreatingIt) {
  // A stored value of -1 means that the key is left out. The choice then falls back to 0 and the
  // key must still be absent afterwards, while a stored 3 is taken over and remains 3 after
  // NextCar.
  for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{-1, 0}, {3, 3}}) {
    test::Harness h(1, false);
    if (stored >= 0) h.prefs().SetInt(keys::SelectedIndex, stored);
    CarManager* chooser = nullptr;
    h.engine().RegisterScene("Menu",
                             [&](Scene& s) { chooser = &s.CreateObject("CarManager").AddComponent<CarManager>(); });
    h.Load("Menu");
    chooser->NextCar();
    EXPECT_EQ(chooser->CarToSelect, expected);
    EXPECT_EQ(h.prefs().HasKey(keys::SelectedIndex), stored >= 0);
  }
}

}  // namespace
}  // namespace zr::test
