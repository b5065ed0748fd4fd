/*
 * Edits one car's look by changing its material at once and its CarSpecs record only at certain
 * steps. Init chooses the car into car_ and loads the ids on screen; the step methods move those
 * ids and repaint the body. ShowDetails derives buttons and price from ownership, while ShowVinyl
 * sets up the decal, and both run whenever the vinyl changes. The methods that edit go through
 * OnScreenCar and give up when it returns null, so nothing happens until Init has found a car.
 */
#include "menus/customize/car_customize_menu.h"

#include <cstddef>

#include "cars/car_catalog.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "menus/garage/purchase_car_menu.h"
#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/audio_manager.h"
#include "presentation/my_behaviour.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"

namespace zr {
namespace {

constexpr float kEquipSoundDelay = 0.15f;
constexpr float kSameColour = 1e-10f;  // summed squared RGBA difference below which two colours match
constexpr const char* kMainColour = "_Color";

// The remainder in C++ takes the sign of the left operand, so count is added to lift a negative
// one: with count 5, id -1 gives -1, then 4, and id 5 gives 0. A count of 0 would divide by zero;
// callers return early on empty lists.
int Wrap(int id, int count) { return ((id % count) + count) % count; }

// The sum of squares stays below 1e-10 when a single channel differs by less than 0.00001, which
// absorbs float rounding yet keeps neighbouring 8-bit shades, about 0.004 apart, distinct.
bool SameColour(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  return glm::dot(d, d) < kSameColour;
}

// One place along the palette, and one more when that colour is the one already shown; both
// steps wrap round the palette's ends.
int StepColour(int id, int direction, const std::vector<glm::vec4>& palette, const glm::vec4& shown) {
  // With 4 colours, id 3 and direction +1 the step wraps to 0; if colour 0 is already on the car
  // it moves on to 1, so the click has a visible effect. The palette must not be empty.
  const int n = static_cast<int>(palette.size());
  id = Wrap(id + direction, n);
  if (SameColour(palette[static_cast<std::size_t>(id)], shown)) id = Wrap(id + direction, n);
  return id;
}

// A colour id from the store or a record checked against the palette: outside it reads as 0.
int CheckedColour(int id, std::size_t count, const std::string& car, const char* what) {
  if (id >= 0 && static_cast<std::size_t>(id) < count) return id;
  Log::Warn("car '", car, "': ", what, " colour ", id, " is outside the palette of ", count,
            " colours; the screen starts on colour 0");
  return 0;
}

// Lets a record's lists be shorter than its number of vinyls: a missing ownership entry reads as
// not owned, and a missing price as 0.
template <class T> T At(const std::vector<T>& v, int i, T fallback) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : fallback;
}

// The result is a reference, so the empty fallback needs static storage; an ordinary local would
// be gone before the caller read it.
const std::string& TextureOf(const CarSpecs& r, int vinyl) {
  static const std::string kNone;
  return vinyl >= 0 && static_cast<std::size_t>(vinyl) < r.myTextures.size()
             ? r.myTextures[static_cast<std::size_t>(vinyl)]
             : kNone;
}

}  // namespace

void CarCustomizeMenu::OnEnable() { Init(); }

// The common gate for the record: it gives null without a manager, for an id outside the list, and
// for a null entry, so callers need only one test.
CarSpecs* CarCustomizeMenu::OnScreenCar() const {
  if (!carsmanager || car_ < 0 || static_cast<std::size_t>(car_) >= carsmanager->cars_specs.size()) return nullptr;
  return carsmanager->cars_specs[static_cast<std::size_t>(car_)];
}

int CarCustomizeMenu::PickCar() const {
  if (!carsmanager || carsmanager->cars_specs.empty()) return -1;
  const int count = static_cast<int>(carsmanager->cars_specs.size());
  // The range test comes before the indexing, so the -1 that means no car shown is simply not
  // owned. A null record counts as not owned too.
  const auto owned = [&](int id) {
    return id >= 0 && id < count && carsmanager->cars_specs[static_cast<std::size_t>(id)] &&
           carsmanager->cars_specs[static_cast<std::size_t>(id)]->isPurchased;
  };
  // A car screen may show this screen before it writes its own position, so both count.
  int shown = -1;
  if (menumanager) {
    switch (menumanager->currentmenuindex) {
      case MenuIndex::atGarageMenu:
      case MenuIndex::atCust_frm_Grg:
      case MenuIndex::atGrg_frm_Cust:
        shown = OnScreenCarID;  // the garage puts its car here as it shows it
        break;
      case MenuIndex::atShowRoom:
      case MenuIndex::atCust_frm_ShowRoom:
      case MenuIndex::atPur_frm_Cust:
        if (menumanager->CarsMenu)
          if (auto* showroom = menumanager->CarsMenu->GetComponent<zr::PurchaseCarMenu>()) shown = showroom->OnscreenCarId;
        break;
      default:
        break;
    }
  }
  // Only a car the player owns is dressed; anything else starts from the current car.
  if (owned(shown)) return shown;
  // If the showroom shows car 4, which is not bought, and C_CarID is 1, owned(4) fails and car 1
  // is edited. A current id outside the list falls back to car 0.
  const int current = carsmanager->C_CarID;
  return current >= 0 && current < count ? current : 0;
}

void CarCustomizeMenu::Init() {
  if (GameObject* o = engine().Find("AudioManager")) audiomanager = o->GetComponent<AudioManager>();

  // Everything that depends on the vinyl starts hidden, and ShowDetails turns on what fits. If no
  // record is found below, the method returns and these stay hidden.
  Show(PurchaseButton, false);
  Show(ApplyButton, false);
  Show(OwnButton, false);
  Show(Description, false);
  Show(VinylDisclaimer, false);
  Show(GoldCoins, false);
  Show(SilverCoins, false);
  // Has to come before the chosen car is shown further down, or that car would be cleared along
  // with the rest.
  if (carsmanager) carsmanager->Dis_Cars();

  car_ = PickCar();
  OnScreenCarID = car_;
  CarSpecs* r = OnScreenCar();
  if (!r) return;

  // The vinyl id is read first because the colour lookup is indexed by it. VinylsColorID holds one
  // colour per vinyl, and a vinyl with no entry takes its default.
  OnscreenVinylID = r->CurrentVinylIndex;
  OnScreenVinylColorID =
      CheckedColour(At(r->VinylsColorID, OnscreenVinylID, DefaultVinylColour(OnscreenVinylID)), VinylColor.size(),
                    r->CarName, "vinyl");
  OnScreenCarColorID = CheckedColour(r->CarColorID, CarsColor.size(), r->CarName, "paint");

  // A record was found, so carsmanager is set and car_ is not negative. The list of car objects is
  // separate from the list of records and may be shorter, hence its own bound check.
  if (car_ < static_cast<int>(carsmanager->Cars.size())) Show(carsmanager->Cars[static_cast<std::size_t>(car_)], true);
  // CheckedColour returns 0 even for an empty palette, so the palette is tested before it is
  // indexed.
  if (r->mymaterial && !CarsColor.empty())
    r->mymaterial->SetColor(kMainColour, CarsColor[static_cast<std::size_t>(OnScreenCarColorID)]);
  SetSwatch(CarColourSwatch, CarsColor, OnScreenCarColorID);
  if (CarNameLabel) CarNameLabel->SetText(r->myName);

  // Each car has its own vinyls: the icons take this car's thumbnails.
  const std::vector<std::string>* thumbs =
      static_cast<std::size_t>(car_) < vinylThumbs.size() ? &vinylThumbs[static_cast<std::size_t>(car_)] : nullptr;
  // An icon with no thumbnail for this car keeps the sprite it already has.
  for (std::size_t i = 0; i < vinylIcons.size(); ++i) {
    if (!vinylIcons[i] || !thumbs || i >= thumbs->size()) continue;
    if (auto* sprite = vinylIcons[i]->GetComponent<UISprite>()) sprite->spriteName = (*thumbs)[i];
  }

  ShowDetails();
  ShowVinyl();
}

bool CarCustomizeMenu::Owned(const CarSpecs& r, int vinyl) const { return At(r.isVinylPurchased, vinyl, false); }

// The requested palette colour counts only for an owned vinyl with a valid id. A vinyl not yet
// bought is first shown in its default colour, whatever id is passed.
glm::vec4 CarCustomizeMenu::DecalColour(const CarSpecs& r, int vinyl, int colourId) const {
  if (Owned(r, vinyl) && colourId >= 0 && static_cast<std::size_t>(colourId) < VinylColor.size())
    return VinylColor[static_cast<std::size_t>(colourId)];
  // The colour a vinyl wears before the player picks one: black for vinyl 2, white otherwise.
  return vinyl == 2 ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f);
}

void CarCustomizeMenu::SetSwatch(UISprite* swatch, const std::vector<glm::vec4>& palette, int id) const {
  if (swatch && id >= 0 && static_cast<std::size_t>(id) < palette.size())
    swatch->color = palette[static_cast<std::size_t>(id)];
}

void CarCustomizeMenu::ShowDetails() {
  CarSpecs* r = OnScreenCar();
  if (!r) return;
  const int v = OnscreenVinylID;
  // All icons go off first, so at most the one for the current vinyl is left on at the end.
  for (GameObject* icon : vinylIcons) Show(icon, false);
  Show(Description, true);

  // Exactly one of the three buttons should end up shown: Own for the applied vinyl, Apply for one
  // that is owned but not applied, Purchase for one not owned. The others are hidden explicitly
  // because the previous vinyl may have left them on.
  if (Owned(*r, v)) {
    Show(GoldCoins, false);
    Show(SilverCoins, false);
    Show(PurchaseButton, false);
    Show(OwnButton, false);
    Show(ApplyButton, false);
    Show(v == r->CurrentVinylIndex ? OwnButton : ApplyButton, true);
    if (VinylCost) VinylCost->SetText(OwnedPriceText);  // nothing left to pay
  } else {
    Show(OwnButton, false);
    Show(ApplyButton, false);
    Show(PurchaseButton, true);
    if (VinylCost) VinylCost->SetText(std::to_string(At(r->VinylCost, v, 0)));
    // The same flag selects the balance in PurchaseVinyl, so the coin icon agrees with the
    // currency charged.
    const bool pro = At(r->isProVinyl, v, false);
    Show(GoldCoins, pro);
    Show(SilverCoins, !pro);
  }
  if (RewardMoney) RewardMoney->SetText(std::to_string(At(r->RewardMoney, v, 0)));
  if (v >= 0 && static_cast<std::size_t>(v) < vinylIcons.size()) Show(vinylIcons[static_cast<std::size_t>(v)], true);
}

void CarCustomizeMenu::ShowVinyl() {
  CarSpecs* r = OnScreenCar();
  if (!r) return;
  const int v = OnscreenVinylID;
  Material* m = r->mymaterial.get();
  // Vinyl 0 stands for no decal: its power drops to 0 and the colour changer is hidden. Any other
  // vinyl gets full power and its own colour.
  if (v != 0) {
    if (m) {
      m->SetFloat("_decalPower", 1.0f);
      m->SetColor("_DecalColor", DecalColour(*r, v, At(r->VinylsColorID, v, DefaultVinylColour(v))));
    }
    Show(VinylColourChanger, true);
  } else {
    Show(VinylColourChanger, false);
    if (m) m->SetFloat("_decalPower", 0.0f);
  }
  r->ShowTempTexture(TextureOf(*r, v));
  // Read back from the material and not from the palette, because a vinyl not yet owned wears the
  // default from DecalColour.
  if (VinylColourSwatch && m) VinylColourSwatch->color = m->GetColor("_DecalColor");
}

void CarCustomizeMenu::StepVinyl(int direction) {
  CarSpecs* r = OnScreenCar();
  if (!r || r->myTextures.empty()) return;
  // Within this car's vinyls, whatever number of icons the screen has.
  OnscreenVinylID = Wrap(OnscreenVinylID + direction, static_cast<int>(r->myTextures.size()));
  ShowDetails();
  ShowVinyl();
  // The id comes from the saved preferences. HasKey separates a stored colour 0 from a vinyl that
  // has no stored colour and needs its default.
  const std::string key = keys::car::VinylColourId(r->CarName, OnscreenVinylID);
  PrefStore& prefs = engine().prefs();
  const int stored = prefs.HasKey(key) ? prefs.GetInt(key) : DefaultVinylColour(OnscreenVinylID);
  OnScreenVinylColorID = CheckedColour(stored, VinylColor.size(), r->CarName, "vinyl");
  SetSwatch(VinylColourSwatch, VinylColor, OnScreenVinylColorID);
}

void CarCustomizeMenu::StepCarColour(int direction) {
  CarSpecs* r = OnScreenCar();
  if (!r || CarsColor.empty()) return;
  // The colour is taken from the body so that StepColour can skip one already visible. Without a
  // material it is transparent black, which matches no opaque paint. The step changes only the
  // preview; the record gets the paint in OnCustomizeBack.
  const glm::vec4 shown = r->mymaterial ? r->mymaterial->GetColor(kMainColour) : glm::vec4(0.0f);
  OnScreenCarColorID = StepColour(OnScreenCarColorID, direction, CarsColor, shown);
  if (r->mymaterial) r->mymaterial->SetColor(kMainColour, CarsColor[static_cast<std::size_t>(OnScreenCarColorID)]);
  SetSwatch(CarColourSwatch, CarsColor, OnScreenCarColorID);
}

void CarCustomizeMenu::StepVinylColour(int direction) {
  CarSpecs* r = OnScreenCar();
  if (!r || VinylColor.empty()) return;
  const glm::vec4 shown = r->mymaterial ? r->mymaterial->GetColor("_DecalColor") : glm::vec4(0.0f);
  OnScreenVinylColorID = StepColour(OnScreenVinylColorID, direction, VinylColor, shown);
  if (r->mymaterial)
    r->mymaterial->SetColor("_DecalColor", VinylColor[static_cast<std::size_t>(OnScreenVinylColorID)]);
  SetSwatch(VinylColourSwatch, VinylColor, OnScreenVinylColorID);
  // For an owned vinyl each step reaches the record at once. For one not owned the id stays on
  // screen only and is handed over by PurchaseVinyl.
  if (Owned(*r, OnscreenVinylID)) r->ApplyVinylColour(OnscreenVinylID, OnScreenVinylColorID);
}

void CarCustomizeMenu::PurchaseVinyl() {
  CarSpecs* r = OnScreenCar();
  if (!r || !datamanager) return;
  const int v = OnscreenVinylID;
  // The price list is checked here and indexed directly: reading it through At would turn a
  // missing price into 0 and give the vinyl away.
  if (v < 0 || static_cast<std::size_t>(v) >= r->myTextures.size() || static_cast<std::size_t>(v) >= r->VinylCost.size())
    return;
  if (Owned(*r, v)) return;  // a second purchase would charge again for nothing
  const bool pro = At(r->isProVinyl, v, false);
  const int price = r->VinylCost[static_cast<std::size_t>(v)];
  const int balance = pro ? datamanager->CurrentGoldCoins : datamanager->CurrentCoins;
  // An exact balance is enough: with a price of 500, 500 coins buy the vinyl and 499 open the
  // out-of-coins pop-up, with nothing charged.
  if (balance < price) {
    if (menumanager) Show(menumanager->OutOfCOinsPopUp, true);
    return;
  }
  r->PurchaseVinyl(v, OnScreenVinylColorID);
  if (pro)
    datamanager->decGold(price);
  else
    datamanager->decCoin(price);
  Show(PurchaseButton, false);
  Show(pro ? GoldCoins : SilverCoins, false);
  if (audiomanager) audiomanager->PlayFXDelay(MyAudio::CarEquip, kEquipSoundDelay);
  // Buying does not apply the vinyl, so Apply takes the place of the purchase button.
  Show(ApplyButton, true);
}

void CarCustomizeMenu::ApplyVinyl() {
  CarSpecs* r = OnScreenCar();
  if (!r) return;
  if (!Owned(*r, OnscreenVinylID)) {
    Log::Warn("car '", r->CarName, "': vinyl ", OnscreenVinylID, " is not owned and is not applied");
    return;
  }
  r->ApplyVinyl(OnscreenVinylID, OnScreenVinylColorID);
  Show(ApplyButton, false);
  Show(OwnButton, true);
}

void CarCustomizeMenu::OnCustomizeBack() {
  CarSpecs* r = OnScreenCar();
  if (!r) return;
  // The applied vinyl, not the one last bought: a purchase moves the record's texture to it.
  const int v = r->CurrentVinylIndex;
  // Restored before the material is touched, because both texture slots below are filled from
  // CurrentTexture.
  r->CurrentTexture = TextureOf(*r, v);
  OnscreenVinylID = v;
  OnScreenVinylColorID = At(r->VinylsColorID, v, DefaultVinylColour(v));
  // Undoes a preview: if vinyl 1 is applied and vinyl 3 was being browsed, the body returns to
  // vinyl 1 in its recorded colour.
  if (Material* m = r->mymaterial.get()) {
    m->SetTexture("_DecalMask", r->CurrentTexture);
    m->SetTexture("_DecalTex", r->CurrentTexture);
    if (v != 0) {
      m->SetFloat("_decalPower", 1.0f);
      m->SetColor("_DecalColor", DecalColour(*r, v, OnScreenVinylColorID));
    } else {
      m->SetFloat("_decalPower", 0.0f);
    }
  }
  // Paint has no purchase or apply step, so whatever colour is on screen when leaving goes to the
  // record.
  r->CarColourUpdate(OnScreenCarColorID);
  if (carsmanager && car_ < static_cast<int>(carsmanager->Cars.size()))
    Show(carsmanager->Cars[static_cast<std::size_t>(car_)], false);
}

void CarCustomizeMenu::Leave(bool toGarage) {
  OnCustomizeBack();
  if (!menumanager) return;
  // The garage and the showroom are panels of the car screens' root, which is hidden while this
  // screen is up: opening one bare would leave an empty rig. The manager opens them whole.
  if (toGarage)
    menumanager->ShowGarage();
  else
    menumanager->ShowCarDealer();
  // Written after the manager has opened the screen, so this index stands even if that call set
  // another. It marks the garage or dealer as reached from customizing.
  menumanager->currentmenuindex = toGarage ? MenuIndex::atGrg_frm_Cust : MenuIndex::atPur_frm_Cust;
  // Opening the other screen may already have hidden this one; the panel switch below then does
  // not run.
  if (!gameObject().activeInHierarchy()) return;
  if (auto* parent = GetComponent<MyBehaviour>()) {
    parent->MyContentsToDisplay = toGarage ? menumanager->GarageMenu : menumanager->PurchaseCarMenu;
    parent->DisplayContents();
  }
}

void CarCustomizeMenu::_ToGarage() { Leave(true); }

void CarCustomizeMenu::_ToCarDealer() { Leave(false); }

}  // namespace zr
