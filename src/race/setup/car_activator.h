// Switches on the race car of the mission record (player's, opponent's or, in most-wanted races,
// the season's police car) and tells the ActivatedCar holder on its own object which one it is.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace zr {

class AddManager;
class GameObject;

class CarActivator : public Component {
 public:
  bool isAI = false;
  static inline int PlayerCar_ID = 0;
  static inline int EnemyCar_ID = 0;
  std::vector<GameObject*> Cars;
  std::vector<GameObject*> CopCars;

 private:
  int CopID = 0;

 public:
  GameObject* Cinematics = nullptr;
  static inline bool isCop = false;

 private:
  AddManager* admanager = nullptr;

 public:
  GameObject* ActivatedCar = nullptr;
  // Police car name and class letter per season (index = season - 1), from the car data.
  std::vector<std::pair<std::string, std::string>> CopNames;

  int copIdValue() const { return CopID; }

  // Back to the values a fresh process starts with.
  static void ResetStatics();

 protected:
  void Awake() override;

 private:
  void ActivateOpponent();
  void ActivatePlayer();
  void ActivateCop();
  // Entry `index` of `list`, or entry 0 with a warning when the record's index is out of range.
  // `index` is left at the entry used.
  GameObject* Pick(const std::vector<GameObject*>& list, int& index, const char* what);
  void HandToHolder(GameObject* car);
  void EnsureInterstitial();
};

}  // namespace zr
