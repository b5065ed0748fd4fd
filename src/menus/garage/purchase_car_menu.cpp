/*
 * Lets the player page through the whole catalogue, buy the car on screen and make an owned one
 * current. ShowCar is the centre: opening, stepping and a finished purchase all end there, and it
 * sets the buttons from the record's isPurchased and isPro. Both purchase paths check ownership
 * and balance, mark the record, take the price from the profile and finish in Bought. The menu
 * manager's currentmenuindex decides what the shared select and customize buttons do.
 */
#include "menus/garage/purchase_car_menu.h"

#include <cstddef>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "menus/garage/garage_menu.h"
#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_label.h"
#include "presentation/audio_manager.h"
#include "presentation/my_behaviour.h"
#include "profile/player/game_data.h"

namespace zr {
namespace {
constexpr float kCoinSoundDelay = 0.15f;
}

CarSpecs* PurchaseCarMenu::Record(int id) const {
  if (!carmanager || id < 0 || static_cast<std::size_t>(id) >= carmanager->cars_specs.size()) return nullptr;
  return carmanager->cars_specs[static_cast<std::size_t>(id)];
}

void PurchaseCarMenu::ShowRoom_Menu() {
  if (GameObject* o = engine().Find("AudioManager")) audiomanager = o->GetComponent<AudioManager>();
  garage::SetActive(BackgroundSprites, false);
  if (menumanager) {
    garage::SetActive(menumanager->Menu_Cam, false);
    garage::SetActive(menumanager->Rig_Cam, true);
  }
  garage::SetActive(CarShowCaseMenu, true);
  if (!carmanager) return;
  carmanager->Dis_Cars();
  // Unlike the garage, the showroom opens on the current car each time, whatever was browsed
  // before.
  OnscreenCarId = carmanager->C_CarID;
  if (const CarSpecs* car = Record(OnscreenCarId)) CarName = car->myName;
  ShowCar(OnscreenCarId);
}

void PurchaseCarMenu::ShowCar(int ID) {
  CarSpecs* car = Record(ID);
  if (!car) {
    Log::Warn("the showroom has no car ", ID, " to show");
    return;
  }
  garage::FillLabels({CarName_Label, CarScore_Label, CarPower_Label, CarWeight_Label, CarGrip_Label, CarGear_Label,
                      season, CarLevel_Label},
                     *car);
  garage::ShowModel(*carmanager, ID);
  CarName = car->myName;
  // Gold and silver labels get the same number, because a car has one Price; isPro decides which
  // currency it is in and which buy button appears below.
  if (Price) Price->SetText(std::to_string(car->Price));
  if (Gold) Gold->SetText(std::to_string(car->Price));
  if (CarTokens) CarTokens->SetText(std::to_string(car->CarTokens));
  SelectedCarId = ID;
  if (car->isPurchased) {
    garage::SetActive(PurchaseButton, false);
    garage::SetActive(Pro_PurchaseButton, false);
    garage::SetActive(OwnedButton, true);
    garage::SetActive(TokenPurchaseButton, false);
    // Browsing back to an owned car brings its buttons back.
    garage::SetActive(MenuButtons, true);
    // The test uses OnscreenCarId, not ID, so callers set OnscreenCarId before they call ShowCar.
    const bool current = OnscreenCarId == carmanager->C_CarID;
    garage::SetActive(SelectCarButton, !current);
    garage::SetActive(SelectedCarButton, current);
  } else {
    garage::SetActive(MenuButtons, false);
    garage::SetActive(OwnedButton, false);
    // The token button appears for any car not yet owned, beside whichever of the two price
    // buttons fits.
    garage::SetActive(TokenPurchaseButton, true);
    garage::SetActive(PurchaseButton, !car->isPro);
    garage::SetActive(Pro_PurchaseButton, car->isPro);
  }
}

void PurchaseCarMenu::Step(int direction) {
  if (!carmanager || carmanager->cars_specs.empty()) return;
  const int count = static_cast<int>(carmanager->cars_specs.size());
  if (OnscreenCarId >= 0 && OnscreenCarId < count) garage::SetActive(carmanager->Cars[OnscreenCarId], false);
  // The step wraps both ways: with five cars, 4 + 1 becomes 0 and 0 - 1 becomes 4. Cars not owned
  // are not skipped, unlike in the garage.
  OnscreenCarId = ((OnscreenCarId + direction) % count + count) % count;
  if (const CarSpecs* car = Record(OnscreenCarId)) CarName = car->myName;
  ShowCar(OnscreenCarId);
}

// One popup serves all three currencies: silver, gold and tokens.
void PurchaseCarMenu::OutOfCoins() {
  if (menumanager) garage::SetActive(menumanager->OutOfCOinsPopUp, true);
}

void PurchaseCarMenu::Bought() {
  garage::SetActive(PurchaseButton, false);
  garage::SetActive(Pro_PurchaseButton, false);
  garage::SetActive(OwnedButton, true);
  garage::SetActive(TokenPurchaseButton, false);
  if (audiomanager) audiomanager->PlayCoins(kCoinSoundDelay);
  // carmanager is used without a null test, so Bought may only be called after Record has returned
  // a car, which proves the catalogue is there.
  carmanager->CollectedCar();
  // Redraws the car so that the select and menu buttons, which the lines above leave alone, follow
  // its ownership as well.
  ShowCar(OnscreenCarId);
}

void PurchaseCarMenu::PurchaseCar() {
  CarSpecs* car = Record(OnscreenCarId);
  // A car already owned is not sold twice.
  if (!car || car->isPurchased || !datamanager) return;
  const int balance = car->isPro ? datamanager->CurrentGoldCoins : datamanager->CurrentCoins;
  // A balance equal to the price is enough: 500 buys a car at 500, while 499 opens the popup and
  // leaves car and profile untouched.
  if (balance < car->Price) return OutOfCoins();
  // The price is copied before the record's own PurchaseCar runs, so the sum taken below is the
  // one just checked against the balance.
  const int price = car->Price;
  car->PurchaseCar();
  if (car->isPro)
    datamanager->decGold(price);
  else
    datamanager->decCoin(price);
  Bought();
}

void PurchaseCarMenu::PurchaseCarWithTokens() {
  CarSpecs* car = Record(OnscreenCarId);
  if (!car || car->isPurchased || !datamanager) return;
  // The same order as the paid purchase, but measured in CarTokens, and isPro plays no part.
  if (datamanager->CurrentTokens < car->CarTokens) return OutOfCoins();
  const int price = car->CarTokens;
  car->PurchaseCar();
  datamanager->decToken(price);
  Bought();
}

void PurchaseCarMenu::SelectCar() {
  if (!menumanager || !carmanager) return;
  if (menumanager->currentmenuindex == MenuIndex::atShowRoom) {
    // Only a car the player owns can become the current car.
    const CarSpecs* car = Record(OnscreenCarId);
    if (!car || !car->isPurchased) return;
    garage::MakeCurrent(*carmanager, datamanager, menumanager, OnscreenCarId);
    garage::SetActive(SelectCarButton, false);
    garage::SetActive(SelectedCarButton, true);
  } else if (menumanager->currentmenuindex == MenuIndex::atGarageMenu && menumanager->GarageMenuChild) {
    // While the garage is open its own OnscreenCarId counts, not this menu's, so the press is
    // handed on to it. On other screens the button does nothing.
    if (auto* g = menumanager->GarageMenuChild->GetComponent<zr::GarageMenu>()) g->SelectCar();
  }
}

void PurchaseCarMenu::CutomizeCar() {
  if (!menumanager) return;
  menumanager->currentmenuindex = MenuIndex::atCust_frm_Grg;
  if (!MyParent) return;
  MyParent->MyContentsToDisplay = menumanager->CarCustomizeMenu;
  MyParent->DisplayContents();
}

void PurchaseCarMenu::ShowCustomizationMenu() {
  garage::SetActive(CarShowCaseMenu, false);
  garage::SetActive(CustomizationMenu, true);
  garage::SetActive(CarChangeButtons, false);
  garage::SetActive(MenuButtons, false);
  for (GameObject* o : Car_details) garage::SetActive(o, false);
  if (!menumanager) return;
  // The index records which screen the player came from; the garage looks for atCust_frm_Grg when
  // it opens again. Any other index is left as it is.
  if (menumanager->currentmenuindex == MenuIndex::atGarageMenu)
    menumanager->currentmenuindex = MenuIndex::atCust_frm_Grg;
  else if (menumanager->currentmenuindex == MenuIndex::atShowRoom)
    menumanager->currentmenuindex = MenuIndex::atCust_frm_ShowRoom;
}

void PurchaseCarMenu::ShowUpgradesMenu() {
  garage::SetActive(CarShowCaseMenu, false);
  garage::SetActive(CarUpgradesMenu, true);
  if (menumanager) menumanager->currentmenuindex = MenuIndex::atCarUpgradeMenu;
}

}  // namespace zr
