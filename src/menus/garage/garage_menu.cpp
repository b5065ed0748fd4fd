/*
 * Drives the screen for owned cars and holds the helpers it shares with the showroom.
 * OnscreenCarId is the car being browsed, SelectedCarId the one ShowCar last drew, and the
 * catalogue's C_CarID the current car. Opening the screen or stepping sets OnscreenCarId first and
 * then calls ShowCar, which fills the labels, swaps the model, picks the select button and
 * repaints the body. SelectCar is the step that turns the browsed car into the current one.
 */
#include "menus/garage/garage_menu.h"

#include <cstddef>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "menus/customize/car_customize_menu.h"
#include "menus/garage/purchase_car_menu.h"
#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/ui/ui_label.h"
#include "presentation/audio_manager.h"
#include "presentation/my_behaviour.h"
#include "profile/player/game_data.h"
#include "profile/player/top_bar_beahviour.h"

namespace zr {
namespace garage {

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void ShowModel(CarsManager& catalogue, int id) {
  catalogue.Dis_Cars();
  // The bound here is the model list, while Record checks the list of specs; an id outside it
  // leaves the models as Dis_Cars left them.
  if (id >= 0 && static_cast<std::size_t>(id) < catalogue.Cars.size()) SetActive(catalogue.Cars[id], true);
}

namespace {
void SetNumber(UILabel* label, int value) {
  if (label) label->SetText(std::to_string(value));
}
}  // namespace

void FillLabels(const CarLabels& l, const CarSpecs& car) {
  SetNumber(l.level, car.CarLevel);
  if (l.engineClass) l.engineClass->SetText(car.engineclass);
  if (l.name) l.name->SetText(car.myName);
  SetNumber(l.score, car.C_Car_Score);
  SetNumber(l.power, car.StockPower_Value);
  SetNumber(l.weight, car.StockeWeight_Value);
  SetNumber(l.grip, car.StockGrip_Value);
  SetNumber(l.gear, car.StockGear_Value);
}

// The catalogue is updated and read back first, so the profile and then the top bar do their
// reading after the change. A missing profile, menu manager or top bar skips just its own step.
void MakeCurrent(CarsManager& catalogue, GameData* profile, MenuManager* menus, int id) {
  catalogue.UpdateCar(id);
  catalogue.ReadData();
  if (profile) profile->UserPrefRead();
  if (menus && menus->TopBar)
    if (auto* top = menus->TopBar->GetComponent<TopBarBeahviour>()) top->ReadUserData();
}

}  // namespace garage

// Gives null for a missing catalogue or an id out of range, and the entry itself may be null too,
// so callers test the result before using it.
CarSpecs* GarageMenu::Record(int id) const {
  if (!carmanager || id < 0 || static_cast<std::size_t>(id) >= carmanager->cars_specs.size()) return nullptr;
  return carmanager->cars_specs[static_cast<std::size_t>(id)];
}

void GarageMenu::ShowGarageMenu() {
  if (GameObject* o = engine().Find("AudioManager")) audiomanager = o->GetComponent<AudioManager>();
  garage::SetActive(BackgroundSprites, false);
  if (menumanager) {
    garage::SetActive(menumanager->Menu_Cam, false);
    garage::SetActive(menumanager->Rig_Cam, true);
  }
  if (!carmanager) return;
  carmanager->Dis_Cars();
  // Back from paint and vinyls the garage keeps the car it showed.
  const bool backFromPaint = menumanager && menumanager->currentmenuindex == MenuIndex::atCust_frm_Grg;
  if (backFromPaint && menumanager->CarsMenu) {
    if (auto* cars = menumanager->CarsMenu->GetComponent<PurchaseCarMenu>())
      garage::SetActive(cars->CarChangeButtons, true);
  }
  const CarSpecs* kept = Record(OnscreenCarId);
  // The browsed car is kept only on the way back from paint and only if it is still a valid, owned
  // record; otherwise the screen starts from the current car.
  if (!backFromPaint || !kept || !kept->isPurchased) OnscreenCarId = carmanager->C_CarID;
  if (const CarSpecs* car = Record(OnscreenCarId)) CarName = car->myName;
  ShowCar(OnscreenCarId);
  garage::SetActive(MenuButtons, true);
}

void GarageMenu::ShowCar(int ID) {
  CarSpecs* car = Record(ID);
  if (!car) {
    Log::Warn("the garage has no car ", ID, " to show");
    return;
  }
  garage::FillLabels({CarName_Label, CarScore_Label, CarPower_Label, CarWeight_Label, CarGrip_Label, CarGear_Label,
                      season, CarLevel_Label},
                     *car);
  garage::ShowModel(*carmanager, ID);
  CarName = car->myName;
  SelectedCarId = ID;
  garage::SetActive(SelectCarButton, false);
  garage::SetActive(SelectedCarButton, false);
  // This and the comparison below use OnscreenCarId, not ID, so a caller must set OnscreenCarId to
  // the same car before calling ShowCar.
  if (customizationmenu) customizationmenu->OnScreenCarID = OnscreenCarId;
  const bool current = OnscreenCarId == carmanager->C_CarID;
  garage::SetActive(current ? SelectedCarButton : SelectCarButton, true);
  ShowCarVisuals(ID);
}

void GarageMenu::ShowCarVisuals(int ID) {
  CarSpecs* car = Record(ID);
  // The empty palette is ruled out here because the fallback below reads colour 0, which needs at
  // least one entry.
  if (!car || !car->mymaterial || Colors.empty()) return;
  const auto colour = [&](int id, const char* what) {
    if (id < 0 || static_cast<std::size_t>(id) >= Colors.size()) {
      Log::Warn(car->CarName, ": ", what, " ", id, " is no palette colour; colour 0 stands in");
      id = 0;
    }
    return Colors[static_cast<std::size_t>(id)];
  };
  Material& body = *car->mymaterial;
  body.SetColor("_Color", colour(car->CarColorID, "paint"));
  int v = car->CurrentVinylIndex;
  // Index 0 means no vinyl, so a bad index falls back to a plain body: 7 with five textures
  // becomes 0 and the decal power is set to 0.
  if (v < 0 || static_cast<std::size_t>(v) >= car->myTextures.size()) v = 0;  // the record warned already
  if (v != 0) {
    body.SetFloat("_decalPower", 1.0f);
    // The colour list may be shorter than the texture list; a vinyl without an entry takes palette
    // colour 0.
    const int id = static_cast<std::size_t>(v) < car->VinylsColorID.size() ? car->VinylsColorID[v] : 0;
    body.SetColor("_DecalColor", colour(id, "vinyl colour"));
  } else {
    body.SetFloat("_decalPower", 0.0f);
  }
  if (!car->myTextures.empty()) car->ShowTempTexture(car->myTextures[static_cast<std::size_t>(v)]);
}

void GarageMenu::Step(int direction) {
  if (!carmanager || carmanager->cars_specs.empty()) return;
  const int count = static_cast<int>(carmanager->cars_specs.size());
  int id = OnscreenCarId;
  carfound = false;
  for (int tried = 0; tried < count && !carfound; ++tried) {
    // Adding count before the second remainder keeps the id from going negative: from 0 with
    // direction -1 and five cars, -1 becomes 4.
    id = ((id + direction) % count + count) % count;
    const CarSpecs* car = Record(id);
    carfound = car && car->isPurchased;
  }
  if (carfound) OnscreenCarId = id;
  carfound = false;
  // SelectedCarId still holds the car drawn last, so a round that ends on the same car causes no
  // redraw.
  if (OnscreenCarId != SelectedCarId) ShowCar(OnscreenCarId);
}

void GarageMenu::SelectCar() {
  const CarSpecs* car = Record(OnscreenCarId);
  if (!car || !car->isPurchased) return;
  garage::MakeCurrent(*carmanager, datamanager, menumanager, OnscreenCarId);
  garage::SetActive(SelectCarButton, false);
  garage::SetActive(SelectedCarButton, true);
}

void GarageMenu::CutomizeCar() {
  if (!menumanager) return;
  menumanager->currentmenuindex = MenuIndex::atCust_frm_Grg;
  if (!MyParent) return;
  // The contents are set before DisplayContents is called, since that call takes no argument
  // saying what to show.
  MyParent->MyContentsToDisplay = menumanager->CarCustomizeMenu;
  MyParent->DisplayContents();
}

void GarageMenu::ShowCustomizationMenu() {
  garage::SetActive(CarShowCaseMenu, false);
  garage::SetActive(CustomizationMenu, true);
  garage::SetActive(MenuButtons, false);
  if (menumanager) menumanager->currentmenuindex = MenuIndex::atCustomizeMenu;
}

void GarageMenu::ShowUpgradesMenu() {
  garage::SetActive(CarShowCaseMenu, false);
  garage::SetActive(CarUpgradesMenu, true);
  if (menumanager) menumanager->currentmenuindex = MenuIndex::atCarUpgradeMenu;
}

}  // namespace zr
