/*
 * Turns the content's plain data into the live objects the menu works on: career levels, car
 * records, the catalogue, models, the profile, credits and the top bar. The objects are created in
 * an order their start-up relies on and are then linked to one another by raw pointers. A car's
 * position in the catalogue data is its index among the records and among the models, so both
 * lists must be filled in that same order.
 */
#include "scenes/menu/profile_objects.h"

#include <cstddef>
#include <memory>
#include <string>

#include "career/my_boss_specifications.h"
#include "cars/car_catalog.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "profile/player/credit_manager.h"
#include "profile/player/game_data.h"
#include "profile/player/top_bar_beahviour.h"
#include "scenes/menu/top_bar.h"
#include "scenes/ui_build.h"

namespace zr {

// Puts a record into its configured stock state. The lists are cleared or overwritten, so a second
// call does not double them, but it would replace the colour and purchase state the record holds
// by then.
void ConfigureCarSpecs(CarSpecs& r, const CarData& d) {
  r.CarName = d.CarName;
  r.myName = d.myName;
  // The cast is unchecked, so the data must hold a number that CarClass defines.
  r.carclass = static_cast<CarSpecs::CarClass>(d.carclass);
  r.engineclass = d.engineclass;
  r.CarLevel = d.CarLevel;
  // A new material per record, so that painting one car does not recolour another.
  r.mymaterial = std::make_shared<Material>("carbody");
  r.mymaterial->SetColor("_Color", build::ToColor(d.StockColor));
  r.isPro = d.isPro;
  r.isPurchased = d.isPurchased;
  r.Price = d.Price;
  r.CarTokens = d.CarTokens;
  r.C_Car_Score = d.C_Car_Score;
  r.StockPower_Value = d.StockPower_Value;
  r.StockeWeight_Value = d.StockeWeight_Value;
  r.StockGrip_Value = d.StockGrip_Value;
  r.StockGear_Value = d.StockGear_Value;
  r.StockColor = build::ToColor(d.StockColor);
  r.StockColorID = d.StockColorID;
  r.CarColor = r.StockColor;
  r.CarColorID = d.StockColorID;
  r.VinylsColorID.clear();
  r.isProVinyl.clear();
  r.myTextures.clear();
  r.isVinylPurchased.clear();
  r.VinylCost.clear();
  r.RewardMoney.clear();
  // One push to each list per vinyl keeps them parallel: index 2 is the third vinyl in all of
  // them.
  for (const VinylData& v : d.vinyls) {
    r.VinylsColorID.push_back(v.VinylsColorID);
    r.isProVinyl.push_back(v.isProVinyl);
    r.myTextures.push_back(VinylTextureName(v.pattern));
    r.isVinylPurchased.push_back(v.isVinylPurchased);
    r.VinylCost.push_back(v.VinylCost);
    r.RewardMoney.push_back(v.RewardMoney);
  }
  // White to begin with, and sized to match the lists above.
  r.VinylsColor.assign(d.vinyls.size(), glm::vec4(1.0f));
  // Cost and value come from the same kind in one call, so the two cannot be mixed up between
  // upgrades.
  const auto table = [&](UpgradeKind kind, std::vector<int>& cost, std::vector<int>& value) {
    cost = d.Upgrade(kind).cost;
    value = d.Upgrade(kind).value;
  };
  table(UpgradeKind::Tire, r.TireUpgrade_Cost, r.TireUpgrade_Value);
  table(UpgradeKind::Nitrous, r.NitrousUpgrade_Cost, r.NitrousUpgrade_Value);
  table(UpgradeKind::Exhaust, r.ExhaustUpgrade_Cost, r.ExhaustUpgrade_Value);
  table(UpgradeKind::Engine, r.EngineUpgrade_Cost, r.EngineUpgrade_Value);
  table(UpgradeKind::Gearbox, r.GearUpgrade_Cost, r.GearUpgrade_Value);
  table(UpgradeKind::Body, r.BodyUpgrade_Cost, r.BodyUpgrade_Value);
  table(UpgradeKind::Turbo, r.TurboUpgrade_Cost, r.TurboUpgrade_Value);
}

ProfileObjects BuildProfileObjects(Scene& s, const GameContent& content, GameObject& topBarParent) {
  ProfileObjects out;

  // Objects wake in the order they are made, and each reader needs the one before it: the records
  // load their saved state, the catalogue then picks the current car from them, and the profile
  // then counts owned cars and takes the current car's last run time.
  for (std::size_t i = 0; i < out.levels.size() && i < content.career.levels.size(); ++i) {
    // The loop stops at the shorter of the two lists. With three levels in the data, levels[3] and
    // levels[4] stay null, which is why the loop at the end tests for it.
    GameObject& o = s.CreateObject("CareerLevel_" + std::to_string(i + 1));
    out.levels[i] = &o.AddComponent<MyBossSpecifications>();
    ConfigureLevel(*out.levels[i], content.career.levels[i]);
  }

  std::vector<GameObject*> recordObjects;
  for (const CarData& car : content.catalog.cars) {
    GameObject& o = s.CreateObject(car.CarName);
    CarSpecs& record = o.AddComponent<CarSpecs>();
    ConfigureCarSpecs(record, car);
    out.records.push_back(&record);
    recordObjects.push_back(&o);
  }

  GameObject& catalogueObject = s.CreateObject("CarsManager");
  catalogueObject.SetTag(CarsManager::kTag);
  CarsManager& catalogue = catalogueObject.AddComponent<CarsManager>();
  out.catalogue = &catalogue;
  // Under the catalogue, which stays active: hiding a model never hides its record.
  for (GameObject* o : recordObjects) o->SetParent(&catalogueObject);
  catalogue.cars_specs = out.records;
  for (CarSpecs* record : out.records) record->carmanager = &catalogue;

  GameObject& models = s.CreateObject("Cars");
  out.models = &models;
  for (const CarData& car : content.catalog.cars) {
    GameObject& model = s.CreateObject("Model_" + car.CarName, &models);
    // Starts hidden. The pointer joins Cars at the same index as the car's record in cars_specs.
    model.SetActive(false);
    catalogue.Cars.push_back(&model);
  }

  GameData& profile = s.CreateObject(GameData::kObjectName).AddComponent<GameData>();
  out.profile = &profile;
  out.credits = &s.CreateObject(CreditManager::kObjectName).AddComponent<CreditManager>();

  TopBarBeahviour& top = BuildTopBar(s, topBarParent, content.texts);
  out.topBar = &top;

  // Links are made last, when both ends exist.
  profile.carmanager = &catalogue;
  profile.topbar = &top;
  profile.levels = out.levels;
  catalogue.datamanager = &profile;
  catalogue.topbar = &top.gameObject();
  top.DataManager = &profile;
  top.carmanager = &catalogue;
  for (MyBossSpecifications* level : out.levels)
    if (level) level->carsmanager = &catalogue;
  return out;
}

}  // namespace zr
