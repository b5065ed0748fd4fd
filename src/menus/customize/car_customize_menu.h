// The paint and vinyl screen: steps the car's paint, its vinyls and a vinyl's colour as a live
// preview on the car's body, buys vinyls with silver or gold and applies owned ones. Paint is
// saved when the screen is left; vinyls only by a purchase or an apply.
#pragma once
#include <string>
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

class CarCustomizeMenu : public Component {
 public:
  CarsManager* carsmanager = nullptr;
  AudioManager* audiomanager = nullptr;
  // One icon per vinyl slot; icon v shows the on-screen car's vinyl v (see vinylThumbs).
  std::vector<GameObject*> vinylIcons;
  GameObject* Description = nullptr;
  GameObject* SilverCoins = nullptr;
  GameObject* GoldCoins = nullptr;
  GameObject* PurchaseButton = nullptr;
  GameObject* OwnButton = nullptr;
  GameObject* ApplyButton = nullptr;
  // The car a car screen put on screen; an id outside the catalogue means none did.
  int OnScreenCarID = -1;
  int OnscreenVinylID = 0;
  UILabel* VinylCost = nullptr;
  UILabel* RewardMoney = nullptr;
  GameData* datamanager = nullptr;
  MenuManager* menumanager = nullptr;
  int OnScreenCarColorID = 0;
  GameObject* VinylDisclaimer = nullptr;
  GameObject* CarColourChanger = nullptr;
  std::vector<glm::vec4> CarsColor;  // paint palette
  int OnScreenVinylColorID = 0;
  GameObject* VinylColourChanger = nullptr;
  std::vector<glm::vec4> VinylColor;  // vinyl palette (the same one as CarsColor)

  // Also set by the builder: per car id, the thumbnail sprite of each vinyl, set
  // on the icons when a car opens; and the swatches that show the paint and vinyl colour.
  std::vector<std::vector<std::string>> vinylThumbs;
  UISprite* CarColourSwatch = nullptr;
  UISprite* VinylColourSwatch = nullptr;
  UILabel* CarNameLabel = nullptr;
  std::string OwnedPriceText;  // the price label of a vinyl already owned

  void Next_CarColor() { StepCarColour(+1); }
  void Prev_CarColor() { StepCarColour(-1); }
  void Next_VinylColor() { StepVinylColour(+1); }
  void Prev_VinylColor() { StepVinylColour(-1); }
  void NextVinyl() { StepVinyl(+1); }
  void PrevVinyl() { StepVinyl(-1); }
  void PurchaseVinyl();
  void ApplyVinyl();
  void _ToGarage();
  void _ToCarDealer();

  // The opening steps: picks the car, reads its paint and applied vinyl, shows them.
  void Init();
  // Leaving by any route: the applied vinyl back on the body, the paint on screen saved.
  void OnCustomizeBack();
  void ShowDetails();
  void ShowVinyl();

  // The record being edited, or null when the catalogue has none.
  CarSpecs* OnScreenCar() const;

 protected:
  void OnEnable() override;

 private:
  void StepCarColour(int direction);
  void StepVinylColour(int direction);
  void StepVinyl(int direction);
  // The car this opening edits: the one a car screen showed when opened from there, else the
  // player's current car.
  int PickCar() const;
  bool Owned(const CarSpecs& r, int vinyl) const;
  glm::vec4 DecalColour(const CarSpecs& r, int vinyl, int colourId) const;
  void SetSwatch(UISprite* swatch, const std::vector<glm::vec4>& palette, int id) const;
  void Leave(bool toGarage);

  int car_ = -1;  // the record this opening edits
};

}  // namespace zr
