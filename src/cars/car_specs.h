// One car of the garage: its fixed catalogue data (names, class, prices, stock stats, upgrade
// tables, paint and vinyls) and its saved state (owned, stats, stages, score, paint, vinyls,
// last run time), which it loads whenever its object becomes active and saves as the garage
// screens change it. Textures are referred to by their registered names; "" is none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class CarsManager;
class Material;
class PrefStore;

class CarSpecs : public Component {
 public:
  enum class CarClass { D = 0, E = 1, F = 2 };

  CarsManager* carmanager = nullptr;
  std::string CarName;  // key name of every saved key of the record
  std::string myName;   // display name
  CarClass carclass = CarClass::D;
  std::string engineclass;
  int CarLevel = 1;
  std::shared_ptr<Material> mymaterial;
  bool isPro = false;
  bool isPurchased = false;
  int Price = 0;
  int CarTokens = 0;
  int C_Car_Score = 0;
  int StockPower_Value = 0;
  int StockeWeight_Value = 0;
  int StockGrip_Value = 0;
  int StockGear_Value = 0;
  glm::vec4 StockColor{1.0f};
  int StockColorID = 0;
  glm::vec4 CarColor{1.0f};
  int CarColorID = 0;
  glm::vec4 VinylColor{1.0f};
  std::vector<glm::vec4> VinylsColor;
  int VinylColorID = 0;
  std::vector<int> VinylsColorID;
  int CurrentVinylIndex = 0;
  std::string CurrentTexture;
  std::string TempTexture;
  std::vector<bool> isProVinyl;
  std::vector<std::string> myTextures;  // entry 0 is the bare body
  std::vector<bool> isVinylPurchased;
  std::vector<int> VinylCost;
  std::vector<int> RewardMoney;
  std::string LastRunTime;
  int Tire_Stage = 0;
  int Nitrous_Stage = 0;
  int Exhaust_Stage = 0;
  int Engine_Stage = 0;
  int Gearbox_Stage = 0;
  int Body_Stage = 0;
  int Turbo_Stage = 0;
  std::vector<int> TireUpgrade_Cost, TireUpgrade_Value;
  std::vector<int> NitrousUpgrade_Cost, NitrousUpgrade_Value;
  std::vector<int> ExhaustUpgrade_Cost, ExhaustUpgrade_Value;
  std::vector<int> EngineUpgrade_Cost, EngineUpgrade_Value;
  std::vector<int> GearUpgrade_Cost, GearUpgrade_Value;
  std::vector<int> BodyUpgrade_Cost, BodyUpgrade_Value;
  std::vector<int> TurboUpgrade_Cost, TurboUpgrade_Value;

  // Loads the saved state; a value missing from the store is written with its default, and the
  // record then holds that default.
  void ReadData();
  // Saves stats, stages and the applied vinyl.
  void RefreshData();
  void PurchaseCar();
  // Raises the score by `Value`, saves, and lets the catalogue (and so the top bar) follow.
  void UpGrade_Car(int Value);
  void CarColourUpdate(int ColourId);
  void ApplyVinylColour(int VinylId, int ColourId);
  void PurchaseVinyl(int VinylID, int VinylColourId);
  void ApplyVinyl(int ID, int ColourId);
  // Saves a vinyl's colour without touching VinylsColorID.
  void VInylColorChange(int ColorID, int currentVinylindex);
  // A preview on the body; nothing is saved.
  void ShowTempTexture(const std::string& SelectedTexture);

  // In memory only.
  void UpgradePower(int value);
  void UpgradePower(int Powervalue, int WeightValue);
  void UpgradeWeight(int value);
  void UpgradeWeight(int WeightValue, int GripValue);
  void UpgradeGrip(int value);
  void UpgradeGear(int value);
  void UpgradeGear(int Gearvalue, int PowerValue);

  // The stage of an upgrade kind, 0 tire .. 6 turbo.
  int& Stage(int kind);

 protected:
  void OnEnable() override;

 private:
  PrefStore& store() const;
  // The vinyl texture at `vinyl`, or none when there is no such entry.
  const std::string& TextureAt(int vinyl) const;
  bool IsVinyl(int vinyl, const char* operation) const;
};

}  // namespace zr
