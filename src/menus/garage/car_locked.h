// A stand-alone lock for one car with keys of its own: bought once with "Money" (or "FPoints"
// for a pro car), selected by index, painted from its own colour list. Kept beside the
// catalogue; the garage and showroom do not use it.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class CreditManager;
class Material;
class UILabel;

class CarLocked : public Component {
 public:
  static constexpr const char* kLocked = "Locked";
  static constexpr const char* kUnlocked = "Unlocked";
  static constexpr const char* kSelect = "Select";
  static constexpr const char* kSelected = "Selected";

  // Scene data: the car that starts unlocked, the catalogue's first. CarName starts as it.
  std::string FreeCarName;
  std::string CarName;
  int CarPrice = 0;
  bool locked = false;
  bool show = false;
  int TotalCredits = 0;
  int TotalFPoints = 0;
  CreditManager* creditManager = nullptr;
  int myCarIndex = 0;
  std::shared_ptr<Material> Body;
  std::vector<glm::vec4> Colors;
  int ColorIndex = 0;
  glm::vec4 StockColor{1.0f};
  bool isPro = false;
  GameObject* SelectButton = nullptr;
  UILabel* SelectLabel = nullptr;
  GameObject* BuyButton = nullptr;
  UILabel* PriceLabel = nullptr;
  GameObject* CustomizeButton = nullptr;
  GameObject* UpgradesButton = nullptr;

 private:
  int SelectedIndex = 0;

 public:
  bool isSignature = false;

  void Buy();
  void ChangeColor(int myColor);
  void SetStockColor();
  void SelectCar();
  void EvaluateMods() {}

  int selectedIndex() const { return SelectedIndex; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowSelected(bool selected);
  void Paint(const glm::vec4& colour);
};

}  // namespace zr
