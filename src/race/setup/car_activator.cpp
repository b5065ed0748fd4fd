/*
 * Picks one car from its lists by an index out of the mission record and switches it on during
 * Awake. isAI chooses the opponent path; otherwise the race type decides between the season's
 * police car and the player's car. The opponent and player paths pass the result to the holders
 * beside it, and the opponent path also sees to the interstitial. PlayerCar_ID, EnemyCar_ID and
 * isCop are static, so activators share them and they outlast a scene.
 */
#include "race/setup/car_activator.h"

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "profile/mission_manager.h"
#include "race/setup/activated_car.h"
#include "race/setup/race_services.h"

namespace zr {

void CarActivator::ResetStatics() {
  PlayerCar_ID = 0;
  EnemyCar_ID = 0;
  isCop = false;
}

void CarActivator::Awake() {
  if (isAI)
    ActivateOpponent();
  else if (MissionManager::RaceType == RaceTypes::MostWanted)
    ActivateCop();
  else
    ActivatePlayer();
}

// An index of 7 into 5 cars becomes 0, while an empty list gives null and leaves the index alone.
// An unset entry is returned as null too, so callers must accept null.
GameObject* CarActivator::Pick(const std::vector<GameObject*>& list, int& index, const char* what) {
  if (list.empty()) {
    Log::Warn("CarActivator on '", gameObject().name(), "': no cars to pick ", what, " ", index, " from");
    return nullptr;
  }
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    Log::Warn("CarActivator on '", gameObject().name(), "': ", what, " ", index, " out of range (", list.size(),
              " cars); using 0");
    index = 0;
  }
  GameObject* car = list[static_cast<size_t>(index)];
  if (car)
    car->SetActive(true);
  else
    Log::Warn("CarActivator on '", gameObject().name(), "': car ", index, " is not set");
  return car;
}

void CarActivator::HandToHolder(GameObject* car) {
  const std::vector<zr::ActivatedCar*> holders = gameObject().GetComponents<zr::ActivatedCar>();
  if (holders.empty()) Log::Warn("CarActivator on '", gameObject().name(), "': no ActivatedCar holder beside it");
  for (zr::ActivatedCar* holder : holders) holder->GetCar(car);
}

void CarActivator::ActivateOpponent() {
  // Pick may correct this copy; the record's EnemyIndex stays as it was.
  EnemyCar_ID = MissionManager::EnemyIndex;
  // Clears the flag a chase left behind; in a chase it stays with the player's activator,
  // whichever of the two wakes first.
  if (MissionManager::RaceType != RaceTypes::MostWanted) isCop = false;
  ActivatedCar = Pick(Cars, EnemyCar_ID, "EnemyIndex");
  HandToHolder(ActivatedCar);
  EnsureInterstitial();
}

void CarActivator::ActivatePlayer() {
  PlayerCar_ID = MissionManager::PlayerIndex;
  ActivatedCar = Pick(Cars, PlayerCar_ID, "PlayerIndex");
  HandToHolder(ActivatedCar);
}

void CarActivator::ActivateCop() {
  if (Animation* anim = Cinematics ? Cinematics->GetComponent<Animation>() : nullptr)
    anim->CrossFade("Effect");
  else
    Log::Warn("CarActivator on '", gameObject().name(), "': no Cinematics animation for the chase intro");
  isCop = true;
  CopID = MissionManager::SelectedSeason - 1;
  Pick(CopCars, CopID, "police car of season");
  // Pick may have reset CopID, which keeps car and name on the same entry: season 9 with 5 cars
  // gives 8, then 0, and so the first name. The check still matters when CopCars is empty or
  // CopNames is shorter.
  if (CopID < 0 || static_cast<size_t>(CopID) >= CopNames.size()) {
    Log::Warn("CarActivator on '", gameObject().name(), "': no police car name for season ", CopID + 1,
              "; the record keeps its car names");
    return;
  }
  const auto& [name, letter] = CopNames[static_cast<size_t>(CopID)];
  MissionManager::PlayerCarName = name;
  MissionManager::PlayerCarCategory = letter;
  MissionManager::EnemyCarCategory = letter;
}

void CarActivator::EnsureInterstitial() {
  // Loading starts now so an interstitial is ready for the end of the race.
  admanager = race::FindAdManager(engine());
  if (!admanager) {
    Log::Warn("CarActivator on '", gameObject().name(), "': no ad manager to load an interstitial");
    return;
  }
  if (!race::InterstitialReady(*admanager)) admanager->RequestInterstitial();
}

}  // namespace zr
