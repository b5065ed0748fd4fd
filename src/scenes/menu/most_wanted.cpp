/*
 * Builds the most-wanted part of the menu on two cards that the race menu has already made,
 * together with the objects behind them. The controller and its slot objects live outside the
 * screens; the slots hold the configured data, and the displays on the criminal card are tied to
 * them by pointers in both directions. A click goes from a card's fight button to its slot, or
 * from the file view's button to the race menu. The manager, the profile levels and the race
 * screens must therefore be built first.
 */
#include "scenes/menu/most_wanted.h"

#include <array>
#include <string>

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "menus/mostwanted/criminal_data_setter.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/oponents_manager.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "menus/race/race_menu_behaviour.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/race_menu.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
using build::Place;

// Three cards with these sizes span 3 * 200 + 2 * 10 = 620 units, which fits the 660 of the race
// menu's card column.
constexpr float kSlotWidth = 200.0f;
constexpr float kSlotHeight = 430.0f;
constexpr float kSlotGap = 10.0f;
constexpr float kPortrait = 160.0f;
constexpr glm::vec4 kBustedRed{1.0f, 0.16f, 0.24f, 1.0f};

// Holds references for the time of the build; the button callbacks capture the objects they call,
// never this. T puts `mostwanted.` before the key, so T("about") reads `mostwanted.about`.
struct Builder {
  Scene& s;
  const Texts& texts;
  std::string T(const char* key) const { return texts.Get(std::string("mostwanted.") + key); }
  UILabel* Label(GameObject& parent, std::string name, const Place& p, const std::string& text, float size,
                 glm::vec4 color = colors::kWhite, TextAlign align = TextAlign::MiddleCenter) {
    return build::Text(s, parent, std::move(name), p, text, size, color, align).GetComponent<UILabel>();
  }
  UISprite& Picture(GameObject& parent, std::string name, const Place& p, std::string_view sprite,
                    glm::vec4 color = colors::kWhite) {
    return build::Sprite(build::Widget(s, parent, std::move(name), p), sprite, color);
  }
};

// A countdown row: the clock, its caption and the ticking label.
UILabel* CountdownRow(Builder& b, GameObject& row, const std::string& caption, float width) {
  // Positions are measured from the row's centre. For a width of 540, half is 270: the clock is
  // centred at -246, the caption's box runs from -214 to 46 and the time's from 60 to 260.
  const float half = width * 0.5f;
  b.Picture(row, "Clock", {{0.5f, 0.5f}, {-half + 24.0f, 0.0f}, {44.0f, 44.0f}}, menusprites::kIconClock,
            colors::kCyan);
  b.Label(row, "Caption", {{0.5f, 0.5f}, {-half + 56.0f + 130.0f, 0.0f}, {260.0f, 44.0f}}, caption, 24.0f, colors::kDim,
          TextAlign::MiddleLeft);
  return b.Label(row, "Remaining", {{0.5f, 0.5f}, {half - 110.0f, 0.0f}, {200.0f, 50.0f}}, "00:00:00", 36.0f,
                 colors::kCyan, TextAlign::MiddleRight);
}

void BuildFileView(Builder& b, GameObject& view, OponentsManager& mgr, RaceMenuBehaviour* rm) {
  b.Label(view, "About", {{0.5f, 1.0f}, {0.0f, -96.0f}, {600.0f, 80.0f}}, b.T("about"), 24.0f, colors::kDim);
  b.Picture(view, "Badge", {{0.5f, 0.5f}, {0.0f, 10.0f}, {170.0f, 170.0f}}, menusprites::kBadgeWanted);
  GameObject& timer = build::Widget(b.s, view, "FileTimer", {{0.5f, 0.0f}, {0.0f, 136.0f}, {560.0f, 60.0f}});
  build::Sprite(timer, menusprites::kPopupFrame, colors::kNavy);
  mgr.FileTimer = &timer;
  mgr.filetimer_label = CountdownRow(b, timer, b.T("filecloses"), 540.0f);
  UIButton& open = build::Button(b.s, view, "ShowMostwantedCriminal", {{0.5f, 0.0f}, {0.0f, 18.0f}, {360.0f, 88.0f}},
                                 b.T("open"), colors::kPink);
  // Without a race menu the button is still drawn but does nothing. The callback holds a raw
  // pointer, so the behaviour must live as long as the button.
  if (rm) open.onClick.Connect([rm] { rm->ShowMostwantedCriminal(); });
}

// One slot's card: number, portrait, reward and the four state objects.
void BuildSlot(Builder& b, GameObject& view, int id, CriminalDetails& details, CriminalDataSetter& setter) {
  // `id` counts from 1 and card 2 is the centre: ids 1, 2 and 3 give x = -210, 0 and 210.
  const float x = (static_cast<float>(id) - 2.0f) * (kSlotWidth + kSlotGap);
  GameObject& card = build::Widget(b.s, view, "CriminalCard." + std::to_string(id),
                                   {{0.5f, 0.0f}, {x, 14.0f}, {kSlotWidth, kSlotHeight}});
  build::Sprite(card, menusprites::kPopupFrame, colors::kNavy);
  b.Label(card, "Number", {{0.5f, 1.0f}, {0.0f, -8.0f}, {190.0f, 30.0f}}, b.T("criminal") + " " + std::to_string(id),
          22.0f, colors::kPink);
  const Place portrait{{0.5f, 1.0f}, {0.0f, -42.0f}, {kPortrait, kPortrait}};
  // The first picture follows the card's number, not the slot's configured myspriteID.
  setter.myAvtar = &b.Picture(card, "myAvtar", portrait, menusprites::CriminalPortrait(id));
  b.Label(card, "RewardCaption", {{0.5f, 1.0f}, {0.0f, -210.0f}, {190.0f, 26.0f}}, b.T("reward"), 18.0f, colors::kDim);
  setter.myReward = b.Label(card, "myReward", {{0.5f, 1.0f}, {0.0f, -238.0f}, {190.0f, 36.0f}},
                            std::to_string(details.myReward), 30.0f, colors::kGold);

  // The state objects share the card's lower part (the stamp lies over the portrait).
  GameObject& busted = build::Fill(b.s, card, "MyBusted");
  b.Picture(busted, "Stamp", {{0.5f, 1.0f}, {0.0f, -72.0f}, {176.0f, 100.0f}}, menusprites::kStampBusted);
  b.Label(busted, "Caption", {{0.5f, 0.0f}, {0.0f, 40.0f}, {190.0f, 50.0f}}, b.T("busted"), 32.0f, kBustedRed);
  setter.MyBusted = &busted;

  // Like the other state objects this one fills the whole card, so they overlap. None of them is
  // hidden here; the setter receives a pointer to each.
  GameObject& chase = build::Fill(b.s, card, "MyChasenow");
  UIButton& fight = build::Button(b.s, chase, "FightCriminal." + std::to_string(id),
                                  {{0.5f, 0.0f}, {0.0f, 14.0f}, {180.0f, 96.0f}}, b.T("fight"), colors::kPink);
  // The reference is to the slot component, not to a local of this build, so it stays good for as
  // long as the slot's object lives.
  fight.onClick.Connect([&details] { details.FightCriminal(); });
  setter.MyChasenow = &chase;

  GameObject& closed = build::Fill(b.s, card, "MyNotAvailable");
  b.Picture(closed, "Lock", {{0.5f, 0.0f}, {0.0f, 102.0f}, {44.0f, 44.0f}}, menusprites::kLock, colors::kDim);
  b.Label(closed, "Caption", {{0.5f, 0.0f}, {0.0f, 56.0f}, {190.0f, 34.0f}}, b.T("closed"), 22.0f, colors::kWhite);
  b.Label(closed, "Hint", {{0.5f, 0.0f}, {0.0f, 24.0f}, {190.0f, 28.0f}}, b.T("closed.hint"), 17.0f, colors::kDim);
  setter.MyNotAvailable = &closed;

  GameObject& waiting = build::Fill(b.s, card, "MyTimer");
  b.Picture(waiting, "Clock", {{0.5f, 0.0f}, {0.0f, 102.0f}, {44.0f, 44.0f}}, menusprites::kIconClock, colors::kCyan);
  b.Label(waiting, "Caption", {{0.5f, 0.0f}, {0.0f, 62.0f}, {190.0f, 30.0f}}, b.T("waiting"), 20.0f, colors::kDim);
  setter.myTimerLabel = b.Label(waiting, "myTimerLabel", {{0.5f, 0.0f}, {0.0f, 22.0f}, {190.0f, 44.0f}}, "00:00:00",
                                36.0f, colors::kCyan);
  setter.MyTimer = &waiting;
}

}  // namespace

// A null card skips its view, while the controller, the slots and the links to the manager are
// made all the same. The manager itself must not be null.
MostWantedScreen BuildMostWantedScreens(MenuRig& rig, const RaceMenuScreen& race) {
  Scene& s = *rig.scene;
  Builder b{s, rig.content->texts};
  const MostWantedData& data = rig.content->mostwanted;
  MostWantedScreen out;

  // The reminders live beside the menu manager, which sends them its operations by name.
  ScheduleNotifications& scheduler = rig.menu->gameObject().AddComponent<ScheduleNotifications>();
  out.scheduler = &scheduler;

  // Always active, so the file and the waits run whichever screen is open.
  GameObject& controllerObject = s.CreateObject("OponentsManager");
  OponentsManager& mgr = controllerObject.AddComponent<OponentsManager>();
  out.controller = &mgr;
  // An entry is null when the career data holds fewer than five levels.
  mgr.Level_1 = rig.profile.levels[0];
  mgr.Level_2 = rig.profile.levels[1];
  mgr.Level_3 = rig.profile.levels[2];
  mgr.Level_4 = rig.profile.levels[3];
  mgr.Level_5 = rig.profile.levels[4];
  mgr.Sch_Notifications = &scheduler;
  mgr.Portraits = data.portraits;

  std::array<CriminalDetails*, MostWantedData::kSlots> slots{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Slots are children of the controller's object. `Criminal_1` is index 0, but the ids come
    // from the data and not from the loop.
    GameObject& o = s.CreateObject("Criminal_" + std::to_string(i + 1), &controllerObject);
    CriminalDetails& slot = o.AddComponent<CriminalDetails>();
    slot.myID = data.slots[i].id;
    slot.myspriteID = data.slots[i].id;
    slot.myReward = data.slots[i].reward;
    slot.Sch_Notifications = &scheduler;
    slot.menumanager = rig.menu;
    slots[i] = &slot;
  }
  // A second pass, because a slot can point to one made later. nextCriminal counts from 1: a value
  // of 3 links to slots[2], while 0 or anything above kSlots leaves next_criminal as it was.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int next = data.slots[i].nextCriminal;
    if (next >= 1 && next <= MostWantedData::kSlots)
      slots[i]->next_criminal = slots[static_cast<std::size_t>(next - 1)];
  }
  // Three fixed fields, so kSlots may not drop below three.
  mgr.Criminal_1 = slots[0];
  mgr.Criminal_2 = slots[1];
  mgr.Criminal_3 = slots[2];

  RaceMenuBehaviour* rm = race.racemenu;
  if (rig.MostwantedMenu) BuildFileView(b, *rig.MostwantedMenu, mgr, rm);
  if (rig.CriminalMenu) {
    GameObject& view = *rig.CriminalMenu;
    GameObject& timer = build::Widget(s, view, "Criminal_FileTimer", {{0.5f, 1.0f}, {0.0f, -92.0f}, {520.0f, 50.0f}});
    mgr.Criminal_FileTimer = &timer;
    mgr.Criminalfiletimer_label = CountdownRow(b, timer, b.T("filecloses"), 500.0f);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // The display goes on the card, after its widgets, so it finds them built.
      CriminalDataSetter& setter = view.AddComponent<CriminalDataSetter>();
      // The view carries one setter per slot, so a lookup by type could not tell them apart; slot
      // and setter are tied by pointer instead. BuildSlot then fills the setter's widget fields.
      setter.myDetailsFethcer = slots[i];
      slots[i]->MyDataSetter = &setter;
      BuildSlot(b, view, static_cast<int>(i) + 1, *slots[i], setter);
    }
  }

  // The race menu and the manager were built before the controller, so they learn of it here.
  if (rm) {
    rm->oponentmanager = &mgr;
    rm->criminal_1 = slots[0];
    rm->criminal_2 = slots[1];
    rm->criminal_3 = slots[2];
  }
  rig.menu->oponentmanager = &mgr;
  rig.menu->Sch_Notifications = &scheduler;
  return out;
}

}  // namespace zr
