/*
 * Keeps one car's lock, price and paint in the preference store under keys built from CarName.
 * Awake settles the name, reads or creates the lock entry and sets the locked flag; OnEnable, Buy
 * and SelectCar then go by that flag instead of reading the entry again. The colour index and the
 * stock-colour flag are saved separately, and OnEnable turns them back into a painted body.
 */
#include "menus/garage/car_locked.h"

#include <cstddef>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/store/pref_store.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "profile/player/credit_manager.h"
#include "profile/saved_keys.h"

namespace zr {
namespace {
void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

void CarLocked::Awake() {
  // An unnamed car takes the free car's name, and this has to happen before the lock key is built
  // from CarName.
  if (CarName.empty()) CarName = FreeCarName;
  PrefStore& store = engine().prefs();
  SelectedIndex = store.GetInt(keys::SelectedIndex);
  if (GameObject* o = engine().Find(CreditManager::kObjectName)) creditManager = o->GetComponent<CreditManager>();
  TotalCredits = store.GetInt(keys::Money);
  TotalFPoints = store.GetInt(keys::FPoints);
  const std::string lockKey = keys::carlock::Lock(CarName);
  // The free car's entry is written as unlocked on every Awake, so it never reaches the locked
  // default below.
  if (!FreeCarName.empty() && CarName == FreeCarName) store.SetString(lockKey, kUnlocked);
  std::string state = store.GetString(lockKey);
  if (state.empty()) {
    store.SetString(lockKey, kLocked);
    state = kLocked;
  }
  if (state == kLocked) {
    locked = true;
    show = true;
    SetActive(BuyButton, true);
    if (PriceLabel) PriceLabel->SetText(std::to_string(CarPrice));
  } else if (state == kUnlocked) {
    locked = false;
    show = false;
    SetActive(BuyButton, false);
    SetActive(SelectButton, true);
    SetActive(CustomizeButton, true);
    SetActive(UpgradesButton, true);
  }
}

void CarLocked::OnEnable() {
  PrefStore& store = engine().prefs();
  SelectedIndex = store.GetInt(keys::SelectedIndex);
  if (locked) {
    SetActive(BuyButton, true);
    return;
  }
  ShowSelected(SelectedIndex == myCarIndex);
  // With no saved colour index the body keeps the colour it has, and the stock flag is not looked
  // at.
  if (!store.HasKey(keys::carlock::Colour(CarName))) return;
  if (store.GetInt(keys::carlock::StockColour(CarName)) != 0) {
    Paint(StockColor);
    return;
  }
  ColorIndex = store.GetInt(keys::carlock::Colour(CarName));
  if (ColorIndex < 0 || static_cast<std::size_t>(ColorIndex) >= Colors.size()) {
    Log::Warn(CarName, ": colour ", ColorIndex, " is not one of its ", Colors.size(),
              " colours; its stock colour stands in");
    Paint(StockColor);
    return;
  }
  Paint(Colors[static_cast<std::size_t>(ColorIndex)]);
}

void CarLocked::Buy() {
  PrefStore& store = engine().prefs();
  TotalCredits = store.GetInt(keys::Money);
  TotalFPoints = store.GetInt(keys::FPoints);
  const int balance = isPro ? TotalFPoints : TotalCredits;
  // A balance equal to the price is enough: 500 against 500 passes and leaves 0, while 499 changes
  // nothing.
  if (balance < CarPrice || !locked) return;
  store.SetString(keys::carlock::Lock(CarName), kUnlocked);
  store.SetInt(isPro ? keys::FPoints : keys::Money, balance - CarPrice);
  (isPro ? TotalFPoints : TotalCredits) = balance - CarPrice;
  locked = false;
  // Called once the new balance is in the store, so that anything read from there already has the
  // price taken off.
  if (creditManager) creditManager->UpdateCredits();
  show = false;
  SetActive(BuyButton, false);
  SetActive(SelectButton, true);
}

void CarLocked::ChangeColor(int myColor) {
  if (myColor < 0 || static_cast<std::size_t>(myColor) >= Colors.size()) {
    Log::Warn(CarName, ": no colour ", myColor, " among its ", Colors.size());
    return;
  }
  Paint(Colors[static_cast<std::size_t>(myColor)]);
  PrefStore& store = engine().prefs();
  store.SetInt(keys::carlock::Colour(CarName), myColor);
  // Clearing the flag lets OnEnable use the index saved above; left at 1, the stock colour would
  // win at the next enable.
  store.SetInt(keys::carlock::StockColour(CarName), 0);
}

void CarLocked::SetStockColor() {
  Paint(StockColor);
  // Only the flag changes; an index saved earlier by ChangeColor stays in the store.
  engine().prefs().SetInt(keys::carlock::StockColour(CarName), 1);
}

void CarLocked::SelectCar() {
  if (locked) return;
  engine().prefs().SetInt(keys::SelectedIndex, myCarIndex);
  SelectedIndex = myCarIndex;
  ShowSelected(true);
}

void CarLocked::ShowSelected(bool selected) {
  if (SelectLabel) SelectLabel->SetText(selected ? kSelected : kSelect);
  if (SelectButton)
    if (auto* b = SelectButton->GetComponent<UIButton>()) b->interactable = !selected;
}

void CarLocked::Paint(const glm::vec4& colour) {
  if (Body) Body->SetColor("_DiffuseColor", colour);
}

}  // namespace zr
