// The upgrade screen: sells the current car's performance parts in seven kinds (tire, nitrous,
// exhaust, engine, gearbox, body, turbo), three stages each, in silver. It previews the next
// stage of the kind on screen (stat changes, price, score after) and a purchase applies exactly
// those numbers.
#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class AudioManager;
class CarSpecs;
class CarsManager;
class GameData;
class GameObject;
class MenuManager;
class UILabel;
class UISprite;

// What the next stage of one kind brings to a car. `buyable` is false at the maximum stage (or
// when the car's table has no entry for the next stage); the other fields are then 0.
struct UpgradePreview {
  bool buyable = false;
  int stage = 0;  // the current stage, clamped to 0-3
  int price = 0;
  int power = 0, weight = 0, grip = 0, gear = 0;  // signed changes to each stat
  int gain = 0;                                   // score gain
};

class MyCarUpgradeMenu : public Component {
 public:
  static constexpr int kKinds = 7;
  static constexpr int kMaxStage = 3;
  static constexpr int kEngineGripLoss = 25;
  static constexpr int kBodyGripThreshold = 30;  // a lighter body above this loses grip
  static constexpr int kBodyGripOffset = 25;

  MenuManager* menumanager = nullptr;
  // The menu manager's out-of-coins prompt, handed over by the scene so the screen needs nothing
  // else of the manager.
  GameObject* OutOfCOinsPopUp = nullptr;
  GameData* datamanager = nullptr;
  CarsManager* carmanager = nullptr;
  AudioManager* audiomanager = nullptr;
  std::vector<CarSpecs*> cars_specs;
  std::array<GameObject*, kKinds> UpgradesSprites{};  // each with an "Upgrade" animation
  std::array<UISprite*, kKinds> UpgradesIcons{};
  std::array<GameObject*, kKinds> UpgradesBannerDesc{};
  GameObject* C_Power_Label = nullptr;
  GameObject* C_Weight_Label = nullptr;
  GameObject* C_Grip_Label = nullptr;
  GameObject* C_Gear_Label = nullptr;
  GameObject* Upg_Power_Label = nullptr;
  GameObject* Upg_Weight_Label = nullptr;
  GameObject* Upg_Grip_Label = nullptr;
  GameObject* Upg_Gear_Label = nullptr;
  GameObject* Power_Inc_Effect = nullptr;
  GameObject* Weight_Inc_Effect = nullptr;
  GameObject* Grip_Inc_Effect = nullptr;
  GameObject* Gear_Inc_Effect = nullptr;
  GameObject* Power_Dec_Effect = nullptr;
  GameObject* Weight_Dec_Effect = nullptr;
  GameObject* Grip_Dec_Effect = nullptr;
  GameObject* Gear_Dec_Effect = nullptr;
  glm::vec4 Positive{0.1f, 1.0f, 0.35f, 1.0f};
  glm::vec4 Negative{1.0f, 0.12f, 0.16f, 1.0f};
  glm::vec4 SelectedColour{1.0f};
  glm::vec4 UnSelectedColor{1.0f, 1.0f, 1.0f, 0.5f};
  int C_CarID = 0;
  int C_Car_TireStage = 0;
  int C_Car_NitrousStage = 0;
  int C_Car_ExhaustStage = 0;
  int C_Car_EngineStage = 0;
  int C_Car_GearBoxStage = 0;
  int C_Car_BodyStage = 0;
  int C_Car_TurboStage = 0;
  int OnScreenUpgrade = 3;
  UILabel* Cost = nullptr;
  GameObject* PurchaseButton = nullptr;
  GameObject* MaxFittedButton = nullptr;
  std::array<GameObject*, 4> CurrentStage{};
  std::array<GameObject*, 4> NextStage{};
  glm::vec4 FillBarColour{1.0f};
  UILabel* C_Car_Score_Label = nullptr;
  UILabel* Upgraded_Score_Label = nullptr;
  int TireUpgrade = 0;
  int NitroUpgrade = 0;
  int ExhaustUpgrade = 0;
  int EngineUpgrade = 0;
  int GearUpgrade = 0;
  int BodyUpgrade = 0;
  int TurboUpgrade = 0;

  // The cards of the seven kinds: three stage pips each (lit up to the kind's stage) and the
  // next stage's price, or nothing at the maximum.
  std::array<std::array<UISprite*, kMaxStage>, kKinds> CardPips{};
  std::array<UILabel*, kKinds> CardCost{};
  std::array<GameObject*, kKinds> CardMaxed{};
  // Stat bars in the order power, weight, grip, gear: the stat now, and the stat after the next
  // stage (drawn behind, so a rise shows as a lighter tail). `StatBarFull` fills a bar.
  std::array<UISprite*, 4> StatBars{};
  std::array<UISprite*, 4> PreviewBars{};
  std::array<int, 4> StatBarFull{400, 400, 400, 400};

  void ReadData();
  void EnableUpgradeSprites(int ID);
  void NextUpgrade();
  void PrevUpgrade();
  void MoveToUpgrade(int ID);
  void UpgradeCar();

  // The next stage of kind `kind` for `car`, from its tables and stored stages; the base score
  // gains are this screen's. The preview and the purchase both read it.
  UpgradePreview Preview(const CarSpecs& car, int kind) const;
  // The record the screen works on, or null when the catalogue has no such car.
  CarSpecs* Car() const;

 protected:
  void OnEnable() override;

 private:
  void ShowUpgradeStat(int ID);
  void EnableCurrentStageSprite(int ID);
  void DisableUpgradesLabels();
  void DisableEffectSprites();
  void DisableSprites();
  void UnSelectUpgradesIcon();
  void ShowCards();
  void ShowBars(const CarSpecs& car, const UpgradePreview& next);
  int BaseGain(int kind) const;
  int StageCopy(int kind) const;

  int Upgrade_Score = 0;
  int C_Car_Score = 0;
  int warnedStage_ = -1;  // the out-of-range stored stage last warned about
};

// On each kind's card: a click shows that kind.
class UpgradeOnClick : public Component {
 public:
  MyCarUpgradeMenu* mycarupgrademenu = nullptr;
  int MyIndex = 0;

  void OnClick();

 protected:
  void Awake() override;
};

}  // namespace zr
