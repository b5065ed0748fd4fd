/*
 * Keeps one car's record in step with the preference store, under keys built from CarName.
 * ReadData loads it whenever the component is enabled, writes defaults for absent values and
 * paints the body material. The Upgrade calls change numbers in memory only, so a RefreshData or
 * UpGrade_Car must follow to save them. Paint, vinyl and purchase calls write their own keys at
 * once but leave the material alone; the body follows at the next ReadData.
 */
#include "cars/car_specs.h"

#include <array>
#include <cstddef>

#include "cars/cars_manager.h"
#include "cars/car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "platform/render/material.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

// Both tables below take their size from this. Raising it without extending them still compiles,
// and leaves a null member pointer in kStages and a second 0 in kRefreshOrder.
constexpr int kStageKinds = 7;
// Kind order: tire, nitrous, exhaust, engine, gearbox, body, turbo.
constexpr std::array<int CarSpecs::*, kStageKinds> kStages = {
    &CarSpecs::Tire_Stage,    &CarSpecs::Nitrous_Stage, &CarSpecs::Exhaust_Stage, &CarSpecs::Engine_Stage,
    &CarSpecs::Gearbox_Stage, &CarSpecs::Body_Stage,    &CarSpecs::Turbo_Stage};
// RefreshData saves the stages in this order (engine after body).
constexpr std::array<int, kStageKinds> kRefreshOrder = {0, 1, 2, 4, 5, 3, 6};

const char* ClassLetter(CarSpecs::CarClass c) {
  switch (c) {
    case CarSpecs::CarClass::D: return "D";
    case CarSpecs::CarClass::E: return "E";
    case CarSpecs::CarClass::F: return "F";
  }
  // Reached only by a value outside the enum; null makes OnEnable keep the configured engineclass.
  return nullptr;
}

// A flag read back as true only when it is exactly 1; an absent one is written from `configured`.
bool ReadFlag(PrefStore& store, const std::string& key, bool configured) {
  if (!store.HasKey(key)) {
    saved::WriteFlag(store, key, configured);
    return configured;
  }
  // A stored 2 reads as false here, while the vinyl flags in ReadData take any nonzero value as
  // true.
  return store.GetInt(key) == 1;
}

const std::string kNoTexture;

}  // namespace

PrefStore& CarSpecs::store() const { return engine().prefs(); }

int& CarSpecs::Stage(int kind) {
  // Out-of-range kinds are clamped, so -1 gives the tire stage and 9 the turbo stage, and the
  // lookup stays inside the table.
  const int k = kind < 0 ? 0 : kind >= kStageKinds ? kStageKinds - 1 : kind;
  return this->*kStages[static_cast<std::size_t>(k)];
}

const std::string& CarSpecs::TextureAt(int vinyl) const {
  if (vinyl < 0 || static_cast<std::size_t>(vinyl) >= myTextures.size()) return kNoTexture;
  return myTextures[static_cast<std::size_t>(vinyl)];
}

bool CarSpecs::IsVinyl(int vinyl, const char* operation) const {
  if (vinyl >= 0 && static_cast<std::size_t>(vinyl) < myTextures.size()) return true;
  Log::Warn("car '", CarName, "': ", operation, " of vinyl ", vinyl, ", which it does not have (", myTextures.size(),
            " vinyls)");
  return false;
}

void CarSpecs::OnEnable() {
  ReadData();
  if (const char* letter = ClassLetter(carclass)) engineclass = letter;
}

void CarSpecs::ReadData() {
  PrefStore& s = store();
  const std::string& n = CarName;

  // The configured flag doubles as the default: a car set up as owned is stored as owned on its
  // first load, and from then on the store decides.
  isPurchased = ReadFlag(s, keys::car::Purchased(n), isPurchased);
  s.SetInt(keys::car::BareVinylPurchased(n), 1);

  // Starts at 1 because entry 0 is the bare body, whose key was just set to owned unconditionally.
  for (std::size_t i = 1; i < isVinylPurchased.size(); ++i) {
    const std::string key = keys::car::VinylPurchased(n, static_cast<int>(i));
    isVinylPurchased[i] = saved::ReadInt(s, key, 0) != 0;
  }
  for (std::size_t i = 0; i < VinylsColorID.size(); ++i) {
    const int vinyl = static_cast<int>(i);
    VinylsColorID[i] = saved::ReadInt(s, keys::car::VinylColourId(n, vinyl), DefaultVinylColour(vinyl));
  }

  CarColorID = saved::ReadInt(s, keys::car::ColourId(n), StockColorID);

  const int storedVinyl = saved::ReadInt(s, keys::car::CurrentVinylId(n), 0);
  CurrentVinylIndex = storedVinyl;
  if (storedVinyl != 0 && (storedVinyl < 0 || static_cast<std::size_t>(storedVinyl) >= myTextures.size())) {
    // The stored id stays as it is until the player applies a vinyl; the car shows bare meanwhile.
    Log::Warn("car '", n, "': stored vinyl ", storedVinyl, " is outside its ", myTextures.size(),
              " vinyls; it shows the bare body (vinyl 0)");
    // With 5 textures a stored 7 becomes index 0, and the lookups below use that index, not the
    // stored 7.
    CurrentVinylIndex = 0;
  }
  CurrentTexture = TextureAt(CurrentVinylIndex);

  // Must follow the range check: the key is built from the corrected index, so the colour belongs
  // to the vinyl actually shown.
  VinylColorID =
      saved::ReadInt(s, keys::car::VinylColourId(n, CurrentVinylIndex), DefaultVinylColour(CurrentVinylIndex));

  if (Material* m = mymaterial.get()) {
    if (CurrentVinylIndex != 0) {
      m->SetTexture("_DecalMask", CurrentTexture);
      m->SetTexture("_DecalTex", CurrentTexture);
      m->SetFloat("_decalPower", 1.0f);
    } else {
      // Clearing both textures and the power also removes a preview left by ShowTempTexture.
      CurrentTexture = TextureAt(0);
      m->SetTexture("_DecalMask", "");
      m->SetTexture("_DecalTex", "");
      m->SetFloat("_decalPower", 0.0f);
    }
  }

  // isPro is settled before the price because it is part of the price key; in the other order the
  // price would come from the key of the configured flag.
  isPro = ReadFlag(s, keys::car::Pro(n), isPro);
  Price = saved::ReadInt(s, keys::car::Price(n, isPro), Price);

  StockPower_Value = saved::ReadInt(s, keys::car::StockPower(n), StockPower_Value);
  StockeWeight_Value = saved::ReadInt(s, keys::car::StockWeight(n), StockeWeight_Value);
  StockGrip_Value = saved::ReadInt(s, keys::car::StockGrip(n), StockGrip_Value);
  StockGear_Value = saved::ReadInt(s, keys::car::StockGear(n), StockGear_Value);

  // A stage missing from the store starts at 0, in the store and here alike: keeping the
  // configured stage would have the next RefreshData save a stage the player never bought.
  for (int k = 0; k < kStageKinds; ++k) Stage(k) = saved::ReadInt(s, keys::car::Stage(n, k), 0);

  C_Car_Score = saved::ReadInt(s, keys::car::Score(n), C_Car_Score);
  LastRunTime = saved::ReadString(s, keys::car::LastRunTime(n), saved::kEmptyClockText);
}

void CarSpecs::RefreshData() {
  PrefStore& s = store();
  const std::string& n = CarName;
  s.SetInt(keys::car::StockPower(n), StockPower_Value);
  s.SetInt(keys::car::StockWeight(n), StockeWeight_Value);
  s.SetInt(keys::car::StockGrip(n), StockGrip_Value);
  s.SetInt(keys::car::StockGear(n), StockGear_Value);
  for (int k : kRefreshOrder) s.SetInt(keys::car::Stage(n, k), Stage(k));
  s.SetInt(keys::car::CurrentVinylId(n), CurrentVinylIndex);
}

void CarSpecs::PurchaseCar() {
  isPurchased = true;
  saved::WriteFlag(store(), keys::car::Purchased(CarName), true);
}

void CarSpecs::UpGrade_Car(int Value) {
  C_Car_Score = SaturatingAdd(C_Car_Score, Value);
  store().SetInt(keys::car::Score(CarName), C_Car_Score);
  // Also saves whatever the Upgrade calls changed in memory since the last save.
  RefreshData();
  // The record must already hold the new score, since CarsManager::ReadData copies C_Car_Score
  // from the current car before it notifies the top bar.
  if (carmanager) carmanager->ReadData();
}

void CarSpecs::CarColourUpdate(int ColourId) {
  const std::string key = keys::car::ColourId(CarName);
  store().SetInt(key, ColourId);
  CarColorID = store().GetInt(key);
}

void CarSpecs::ApplyVinylColour(int VinylId, int ColourId) {
  const std::string key = keys::car::VinylColourId(CarName, VinylId);
  store().SetInt(key, ColourId);
  // Set for any VinylId, applied or not, so after a purchase it holds the bought vinyl's colour.
  VinylColorID = store().GetInt(key);
  if (VinylId >= 0 && static_cast<std::size_t>(VinylId) < VinylsColorID.size())
    VinylsColorID[static_cast<std::size_t>(VinylId)] = ColourId;
}

void CarSpecs::PurchaseVinyl(int VinylID, int VinylColourId) {
  if (!IsVinyl(VinylID, "purchase")) return;
  // If isVinylPurchased is shorter than myTextures, the purchase of a vinyl past its end is kept
  // in the store alone.
  if (static_cast<std::size_t>(VinylID) < isVinylPurchased.size())
    isVinylPurchased[static_cast<std::size_t>(VinylID)] = true;
  saved::WriteFlag(store(), keys::car::VinylPurchased(CarName, VinylID), true);
  // Only the texture and colour fields move to the bought vinyl. CurrentVinylIndex and its key
  // stay put, so wearing it takes an ApplyVinyl call.
  CurrentTexture = TextureAt(VinylID);
  ApplyVinylColour(VinylID, VinylColourId);
}

void CarSpecs::ApplyVinyl(int ID, int ColourId) {
  if (!IsVinyl(ID, "apply")) return;
  store().SetInt(keys::car::CurrentVinylId(CarName), ID);
  CurrentTexture = TextureAt(ID);
  ApplyVinylColour(ID, ColourId);
  CurrentVinylIndex = ID;
}

void CarSpecs::VInylColorChange(int ColorID, int currentVinylindex) {
  const std::string key = keys::car::VinylColourId(CarName, currentVinylindex);
  store().SetInt(key, ColorID);
  VinylColorID = store().GetInt(key);
}

void CarSpecs::ShowTempTexture(const std::string& SelectedTexture) {
  // CurrentTexture is untouched, and the next ReadData puts the stored vinyl back on the body.
  TempTexture = SelectedTexture;
  if (Material* m = mymaterial.get()) {
    m->SetTexture("_DecalMask", TempTexture);
    m->SetTexture("_DecalTex", TempTexture);
  }
}

void CarSpecs::UpgradePower(int value) { StockPower_Value += value; }
// One call shifts two stats: UpgradePower(20, -5) on power 300 and weight 1200 gives 320 and 1195.
void CarSpecs::UpgradePower(int Powervalue, int WeightValue) {
  StockPower_Value += Powervalue;
  StockeWeight_Value += WeightValue;
}
void CarSpecs::UpgradeWeight(int value) { StockeWeight_Value += value; }
void CarSpecs::UpgradeWeight(int WeightValue, int GripValue) {
  StockeWeight_Value += WeightValue;
  StockGrip_Value += GripValue;
}
void CarSpecs::UpgradeGrip(int value) { StockGrip_Value += value; }
void CarSpecs::UpgradeGear(int value) { StockGear_Value += value; }
void CarSpecs::UpgradeGear(int Gearvalue, int PowerValue) {
  StockGear_Value += Gearvalue;
  StockPower_Value += PowerValue;
}

}  // namespace zr
