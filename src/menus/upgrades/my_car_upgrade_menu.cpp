/*
 * Shows what the next stage of each upgrade kind costs and changes, and sells it. Preview is the
 * centre: it turns a car's stored stage and tables into price, stat changes and score gain without
 * changing the car, and the detail view, the cards and the purchase all use it. ReadData copies
 * the selected car's stages and score into the menu, so it has to run before anything that draws
 * from those copies. After a purchase the data is read and drawn again before the coins are taken.
 */
#include "menus/upgrades/my_car_upgrade_menu.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "presentation/audio_manager.h"
#include "profile/player/game_data.h"

namespace zr {
namespace {

constexpr const char* kUpgradeClip = "Upgrade";
constexpr float kEquipSoundDelay = 0.15f;
constexpr float kUpgradeClipSpeed = 1.25f;
constexpr float kTurboClipSpeed = 1.5f;
// The last kind number; the switches below reach it through their default case.
constexpr int kTurbo = 6;

// The kind's cost and value tables; kind numbers follow the one order used everywhere.
const std::vector<int>& CostTable(const CarSpecs& c, int kind) {
  switch (kind) {
    case 0: return c.TireUpgrade_Cost;
    case 1: return c.NitrousUpgrade_Cost;
    case 2: return c.ExhaustUpgrade_Cost;
    case 3: return c.EngineUpgrade_Cost;
    case 4: return c.GearUpgrade_Cost;
    case 5: return c.BodyUpgrade_Cost;
    default: return c.TurboUpgrade_Cost;
  }
}

const std::vector<int>& ValueTable(const CarSpecs& c, int kind) {
  switch (kind) {
    case 0: return c.TireUpgrade_Value;
    case 1: return c.NitrousUpgrade_Value;
    case 2: return c.ExhaustUpgrade_Value;
    case 3: return c.EngineUpgrade_Value;
    case 4: return c.GearUpgrade_Value;
    case 5: return c.BodyUpgrade_Value;
    default: return c.TurboUpgrade_Value;
  }
}

// Reads the raw stage, which may lie outside the valid range; callers clamp it before using it as
// an index.
int StoredStage(const CarSpecs& c, int kind) {
  switch (kind) {
    case 0: return c.Tire_Stage;
    case 1: return c.Nitrous_Stage;
    case 2: return c.Exhaust_Stage;
    case 3: return c.Engine_Stage;
    case 4: return c.Gearbox_Stage;
    case 5: return c.Body_Stage;
    default: return c.Turbo_Stage;
  }
}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
bool HasEntry(const std::vector<int>& table, int i) { return i >= 0 && static_cast<std::size_t>(i) < table.size(); }

int ClampStage(int stage) { return std::clamp(stage, 0, MyCarUpgradeMenu::kMaxStage); }

void SetLabel(GameObject* o, int value) {
  if (!o) return;
  if (auto* label = o->GetComponent<UILabel>()) label->SetText(std::to_string(value));
}

void SetLabel(UILabel* label, int value) {
  if (label) label->SetText(std::to_string(value));
}

// A change label with its marker: shown with the size of the change, the marker saying which way.
void ShowChange(GameObject* label, GameObject* inc, GameObject* dec, int change) {
  // No change leaves label and markers as they are, which is why ShowUpgradeStat hides them all
  // beforehand. A change of -5 shows "5" with the decrease marker.
  if (change == 0) return;
  Show(label, true);
  SetLabel(label, change > 0 ? change : -change);
  Show(change > 0 ? inc : dec, true);
}

// A bar without a positive full value is drawn empty instead of dividing by zero. The result is
// not limited to 1 here.
float BarFill(int value, int full) { return full > 0 ? static_cast<float>(value) / static_cast<float>(full) : 0.0f; }

}  // namespace

// Null when the car number lies outside the list. An entry in the list may be null too, so callers
// have to test the result.
CarSpecs* MyCarUpgradeMenu::Car() const {
  if (C_CarID < 0 || static_cast<std::size_t>(C_CarID) >= cars_specs.size()) return nullptr;
  return cars_specs[static_cast<std::size_t>(C_CarID)];
}

int MyCarUpgradeMenu::BaseGain(int kind) const {
  // The order must match the kind numbers of the cost and value tables, tires at 0 to turbo at 6,
  // or a kind would be credited with another one's gain.
  const std::array<int, kKinds> gains = {TireUpgrade,  NitroUpgrade, ExhaustUpgrade, EngineUpgrade,
                                         GearUpgrade, BodyUpgrade,  TurboUpgrade};
  return gains[static_cast<std::size_t>(std::clamp(kind, 0, kKinds - 1))];
}

// Returns the clamped copy made by ReadData, not the car's own stage, so it is only as fresh as
// the last ReadData.
int MyCarUpgradeMenu::StageCopy(int kind) const {
  const std::array<int, kKinds> stages = {C_Car_TireStage,    C_Car_NitrousStage, C_Car_ExhaustStage, C_Car_EngineStage,
                                          C_Car_GearBoxStage, C_Car_BodyStage,    C_Car_TurboStage};
  return stages[static_cast<std::size_t>(std::clamp(kind, 0, kKinds - 1))];
}

// Describes the step from the current stage to the next and changes nothing. At the top stage, or
// when a table is too short, it returns before buyable is set, and callers then offer no purchase.
UpgradePreview MyCarUpgradeMenu::Preview(const CarSpecs& car, int kind) const {
  UpgradePreview p;
  kind = std::clamp(kind, 0, kKinds - 1);
  p.stage = ClampStage(StoredStage(car, kind));
  if (p.stage >= kMaxStage) return p;
  // Tables are indexed by the stage being reached: a car at stage 0 reads entry 1, one at stage 2
  // reads entry 3. Entry 0 is never a price here.
  const int next = p.stage + 1;
  const std::vector<int>& cost = CostTable(car, kind);
  const std::vector<int>& value = ValueTable(car, kind);
  if (!HasEntry(cost, next) || !HasEntry(value, next)) {
    Log::Warn("car '", car.CarName, "': upgrade kind ", kind, " has no table entry for stage ", next);
    return p;
  }
  p.buyable = true;
  p.price = cost[static_cast<std::size_t>(next)];
  const int v = value[static_cast<std::size_t>(next)];
  const int a = BaseGain(kind);
  const bool first = p.stage == 0;
  switch (kind) {
    case 0:
      p.grip = v;
      // The first stage earns a bonus, in whole numbers: a base of 10 gives 10 + 3 = 13, and later
      // stages give 10.
      p.gain = first ? a + a / 3 : a;
      break;
    case 1:
      p.power = v;
      p.gain = first ? a + a / 2 : a;
      break;
    case 2:
      p.power = v;
      // A base of 10 gives 10 + 3 + 1 = 14 for the first stage.
      p.gain = first ? a + a / 3 + 1 : a;
      break;
    case 3:
      p.power = v;
      // A negative change: the engine adds power at a fixed cost in grip, and UpgradeCar applies
      // both.
      p.grip = -kEngineGripLoss;
      p.gain = first ? 2 * a : a;
      break;
    case 4:
      p.gear = v;
      // A base of 10 gives 10 + 5 + 12 = 27 for the first stage.
      p.gain = first ? a + a / 2 + 12 : a;
      break;
    case 5: {
      p.weight = v;
      if (v > kBodyGripThreshold && !car.TireUpgrade_Value.empty()) {
        // One tire stage past the current one; with the tires at the top the last entry stands in.
        const int tire = ClampStage(StoredStage(car, 0)) + 1;
        // With the tires at stage 1 entry 2 is used. At stage 3 the wanted entry would be 4, which
        // in a table of four is cut back to 3. The table is known not to be empty here, so the
        // subtraction cannot wrap.
        const std::size_t last = car.TireUpgrade_Value.size() - 1;
        const std::size_t at = std::min(static_cast<std::size_t>(tire), last);
        // Only the part of the tire value above the offset is lost: a value 5 above it costs 5
        // grip.
        p.grip = -(car.TireUpgrade_Value[at] - kBodyGripOffset);
      }
      // A base of 10 gives 10 + 3 + 18 = 31 for the first stage.
      p.gain = first ? a + a / 3 + 18 : a;
      break;
    }
    default:
      p.power = v;
      p.gain = first ? a + a / 3 : a;
      break;
  }
  return p;
}

void MyCarUpgradeMenu::OnEnable() {
  if (GameObject* o = engine().Find("AudioManager")) audiomanager = o->GetComponent<AudioManager>();
  // Before the drawing calls, because it sets the car number that Car uses and the stage copies
  // behind the pips.
  ReadData();
  UnSelectUpgradesIcon();
  if (CarSpecs* car = Car()) SetLabel(C_Car_Score_Label, car->C_Car_Score);
  EnableUpgradeSprites(OnScreenUpgrade);
}

void MyCarUpgradeMenu::ReadData() {
  // Without a car manager the number already held stays in use.
  if (carmanager) C_CarID = carmanager->C_CarID;
  CarSpecs* car = Car();
  if (!car) return;
  C_Car_Score = car->C_Car_Score;
  // The copies feed the pips and the buy button: a stored stage outside 0-3 shows as its
  // nearest end (the store keeps what it holds).
  std::array<int*, kKinds> copies = {&C_Car_TireStage,    &C_Car_NitrousStage, &C_Car_ExhaustStage, &C_Car_EngineStage,
                                     &C_Car_GearBoxStage, &C_Car_BodyStage,    &C_Car_TurboStage};
  for (int k = 0; k < kKinds; ++k) {
    // Stage takes the same kind numbers as the array above, so the order of its pointers decides
    // which copy receives which stage.
    const int stored = car->Stage(k);
    *copies[static_cast<std::size_t>(k)] = ClampStage(stored);
    // The last reported value is remembered, because this method runs on every step through the
    // kinds and would otherwise repeat the same warning.
    if (stored != ClampStage(stored) && stored != warnedStage_) {
      warnedStage_ = stored;
      Log::Warn("car '", car->CarName, "': stored stage ", stored, " of upgrade kind ", k, " is outside 0-3; using ",
                ClampStage(stored));
    }
  }
  SetLabel(C_Power_Label, car->StockPower_Value);
  SetLabel(C_Weight_Label, car->StockeWeight_Value);
  SetLabel(C_Grip_Label, car->StockGrip_Value);
  SetLabel(C_Gear_Label, car->StockGear_Value);
}

// Redraws everything for one kind but does not change OnScreenUpgrade, which UpgradeCar buys from;
// callers keep the two in step. They also reset the icon colours first, as only the chosen icon is
// coloured here.
void MyCarUpgradeMenu::EnableUpgradeSprites(int ID) {
  ID = std::clamp(ID, 0, kKinds - 1);
  DisableSprites();
  Show(UpgradesSprites[static_cast<std::size_t>(ID)], true);
  Show(UpgradesBannerDesc[static_cast<std::size_t>(ID)], true);
  CarSpecs* car = Car();
  if (car) SetLabel(C_Car_Score_Label, car->C_Car_Score);
  const int s = StageCopy(ID);
  const UpgradePreview next = car ? Preview(*car, ID) : UpgradePreview{};
  // Covers a missing car and a missing table entry as well as the top stage. In each case the buy
  // button gives way to the fitted one and the price is blank.
  const bool maxed = !next.buyable;
  Show(PurchaseButton, !maxed);
  Show(MaxFittedButton, maxed);
  if (Cost) Cost->SetText(maxed ? std::string() : std::to_string(next.price));
  EnableCurrentStageSprite(s);
  ShowUpgradeStat(ID);
  if (UISprite* icon = UpgradesIcons[static_cast<std::size_t>(ID)]) icon->color = SelectedColour;
  ShowCards();
}

void MyCarUpgradeMenu::EnableCurrentStageSprite(int ID) {
  for (GameObject* o : CurrentStage) Show(o, false);
  for (GameObject* o : NextStage) Show(o, false);
  // Keeps both array accesses in range. Stage 1 lights CurrentStage 1 and NextStage 2; at the top
  // stage no next marker is lit.
  const int s = ClampStage(ID);
  Show(CurrentStage[static_cast<std::size_t>(s)], true);
  if (s < kMaxStage) Show(NextStage[static_cast<std::size_t>(s + 1)], true);
}

void MyCarUpgradeMenu::ShowUpgradeStat(int ID) {
  // Hidden before the car is looked up, so that changes shown for another kind or car do not
  // remain when there is nothing to show.
  DisableEffectSprites();
  DisableUpgradesLabels();
  CarSpecs* car = Car();
  if (!car) return;
  SetLabel(C_Car_Score_Label, car->C_Car_Score);
  const UpgradePreview next = Preview(*car, ID);
  if (!next.buyable) {
    Upgrade_Score = 0;
    // With nothing to buy, the upgraded score equals the present one.
    SetLabel(Upgraded_Score_Label, C_Car_Score);
    ShowBars(*car, next);
    return;
  }
  ShowChange(Upg_Power_Label, Power_Inc_Effect, Power_Dec_Effect, next.power);
  ShowChange(Upg_Weight_Label, Weight_Inc_Effect, Weight_Dec_Effect, next.weight);
  ShowChange(Upg_Grip_Label, Grip_Inc_Effect, Grip_Dec_Effect, next.grip);
  ShowChange(Upg_Gear_Label, Gear_Inc_Effect, Gear_Dec_Effect, next.gear);
  Upgrade_Score = next.gain;
  // The sum is held at the int limit, so a very high score does not wrap to a negative one.
  SetLabel(Upgraded_Score_Label, SaturatingAdd(C_Car_Score, Upgrade_Score));
  ShowBars(*car, next);
}

// Each stat has two bars, one for the smaller and one for the larger of the present and resulting
// value. With a full value of 100, going from 50 to 60 draws 0.5 and 0.6 in Positive; going from
// 50 to 40 draws 0.4 and 0.5 in Negative.
void MyCarUpgradeMenu::ShowBars(const CarSpecs& car, const UpgradePreview& next) {
  const std::array<int, 4> now = {car.StockPower_Value, car.StockeWeight_Value, car.StockGrip_Value,
                                  car.StockGear_Value};
  const std::array<int, 4> change = {next.power, next.weight, next.grip, next.gear};
  for (std::size_t i = 0; i < now.size(); ++i) {
    const int full = StatBarFull[i];
    const int after = now[i] + change[i];
    // A loss shows as the bar drawn short with the lost part behind it.
    if (StatBars[i]) StatBars[i]->SetFillAmount(BarFill(std::min(now[i], after), full));
    if (PreviewBars[i]) {
      PreviewBars[i]->SetFillAmount(BarFill(std::max(now[i], after), full));
      PreviewBars[i]->color = change[i] < 0 ? Negative : Positive;
    }
  }
}

// Draws all kinds at once, not only the one on screen. A kind at stage 2 has its first two pips in
// the selected colour and the third unselected.
void MyCarUpgradeMenu::ShowCards() {
  CarSpecs* car = Car();
  for (int k = 0; k < kKinds; ++k) {
    const auto ku = static_cast<std::size_t>(k);
    const int s = StageCopy(k);
    for (int p = 0; p < kMaxStage; ++p)
      if (UISprite* pip = CardPips[ku][static_cast<std::size_t>(p)]) pip->color = p < s ? SelectedColour : UnSelectedColor;
    const UpgradePreview next = car ? Preview(*car, k) : UpgradePreview{};
    if (CardCost[ku]) CardCost[ku]->SetText(next.buyable ? std::to_string(next.price) : std::string());
    Show(CardMaxed[ku], !next.buyable);
  }
}

void MyCarUpgradeMenu::NextUpgrade() {
  // Wraps from the last kind, 6, to 0. The comparison also brings a number beyond the last kind
  // back to 0.
  OnScreenUpgrade = OnScreenUpgrade >= kKinds - 1 ? 0 : OnScreenUpgrade + 1;
  UnSelectUpgradesIcon();
  EnableUpgradeSprites(OnScreenUpgrade);
  if (CarSpecs* car = Car()) {
    car->RefreshData();
    car->ReadData();
  }
  ReadData();
}

void MyCarUpgradeMenu::PrevUpgrade() {
  // Wraps from kind 0 to 6, the mirror of NextUpgrade.
  OnScreenUpgrade = OnScreenUpgrade <= 0 ? kKinds - 1 : OnScreenUpgrade - 1;
  UnSelectUpgradesIcon();
  EnableUpgradeSprites(OnScreenUpgrade);
  if (CarSpecs* car = Car()) {
    car->RefreshData();
    car->ReadData();
  }
  ReadData();
}

void MyCarUpgradeMenu::MoveToUpgrade(int ID) {
  UnSelectUpgradesIcon();
  EnableUpgradeSprites(ID);
}

// Buys one stage of the kind on screen. Every test comes before the first change, so a missing
// car, a kind that cannot be bought or too few coins leaves stats, stage and balance as they were.
void MyCarUpgradeMenu::UpgradeCar() {
  const int k = std::clamp(OnScreenUpgrade, 0, kKinds - 1);
  CarSpecs* car = Car();
  if (!car) return;
  // The car's data is refreshed and read again before Preview, so the offer is worked out from its
  // current stage.
  car->RefreshData();
  car->ReadData();
  ReadData();
  // One reading of the tables for the test, the change and the charge: what was shown is what
  // is bought and paid.
  const UpgradePreview next = Preview(*car, k);
  if (!next.buyable) return;
  if (!datamanager || !datamanager->CheckCoinsStatus(next.price)) {
    Show(OutOfCOinsPopUp, true);
    return;
  }
  car->StockPower_Value += next.power;
  car->StockeWeight_Value += next.weight;
  car->StockGrip_Value += next.grip;
  car->StockGear_Value += next.gear;
  car->Stage(k) = next.stage + 1;
  car->UpGrade_Car(next.gain);
  // The copies must follow the raised stage before the redraw, or the pips and stage markers would
  // still show the old one.
  ReadData();
  UnSelectUpgradesIcon();
  SetLabel(C_Car_Score_Label, car->C_Car_Score);
  EnableUpgradeSprites(OnScreenUpgrade);
  // Uses the price held from before the purchase. The redraw above has already worked out the
  // following stage, but in its own preview, so the charge stays that of the stage just bought.
  datamanager->decCoin(next.price);
  if (audiomanager) audiomanager->PlayFXDelay(MyAudio::CarEquip, kEquipSoundDelay);
  if (GameObject* picture = UpgradesSprites[static_cast<std::size_t>(k)]) {
    if (auto* anim = picture->GetComponent<Animation>()) {
      // The speed is set before the clip is played. The turbo clip runs at 1.5, the others at
      // 1.25.
      if (AnimationState* state = anim->GetState(kUpgradeClip))
        state->speed = k == kTurbo ? kTurboClipSpeed : kUpgradeClipSpeed;
      anim->Play(kUpgradeClip);
    }
  }
}

void MyCarUpgradeMenu::DisableUpgradesLabels() {
  for (GameObject* o : {Upg_Power_Label, Upg_Weight_Label, Upg_Grip_Label, Upg_Gear_Label}) Show(o, false);
}

void MyCarUpgradeMenu::DisableEffectSprites() {
  for (GameObject* o : {Power_Inc_Effect, Weight_Inc_Effect, Grip_Inc_Effect, Gear_Inc_Effect, Power_Dec_Effect,
                        Weight_Dec_Effect, Grip_Dec_Effect, Gear_Dec_Effect})
    Show(o, false);
}

void MyCarUpgradeMenu::DisableSprites() {
  for (GameObject* o : UpgradesSprites) Show(o, false);
  for (GameObject* o : UpgradesBannerDesc) Show(o, false);
}

void MyCarUpgradeMenu::UnSelectUpgradesIcon() {
  for (UISprite* icon : UpgradesIcons)
    if (icon) icon->color = UnSelectedColor;
}

void UpgradeOnClick::Awake() {
  if (auto* button = GetComponent<UIButton>()) button->onClick += [this] { OnClick(); };
}

void UpgradeOnClick::OnClick() {
  if (!mycarupgrademenu) return;
  // Set here because MoveToUpgrade only draws. Without it the screen would show this kind while
  // the buy button still bought the previous one.
  mycarupgrademenu->OnScreenUpgrade = MyIndex;
  mycarupgrademenu->MoveToUpgrade(MyIndex);
}

}  // namespace zr
