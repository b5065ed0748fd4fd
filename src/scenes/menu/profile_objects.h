// The menu scene's data objects: the player profile "DataManager", "CreditManager", the car
// catalogue (tagged "CarManager") with one record per car, the parent of the car models, the
// five career levels and the top bar, wired to one another.
#pragma once
#include <array>
#include <vector>

#include "career/career_data.h"

namespace zr {

class CarSpecs;
class CarsManager;
class CreditManager;
class GameData;
class GameObject;
class MyBossSpecifications;
class Scene;
class TopBarBeahviour;
struct CarData;
struct GameContent;

struct ProfileObjects {
  GameData* profile = nullptr;
  CreditManager* credits = nullptr;
  CarsManager* catalogue = nullptr;
  std::vector<CarSpecs*> records;  // index = car id
  GameObject* models = nullptr;    // "Cars": the models the catalogue hides and a screen shows
  std::array<MyBossSpecifications*, kCareerLevels> levels{};
  TopBarBeahviour* topBar = nullptr;
};

// Builds them in `scene`, the top bar across the top of `topBarParent`.
ProfileObjects BuildProfileObjects(Scene& scene, const GameContent& content, GameObject& topBarParent);

// A car record's configured fields from the catalogue data.
void ConfigureCarSpecs(CarSpecs& record, const CarData& data);

}  // namespace zr
