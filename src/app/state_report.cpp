/*
 * Builds a one-line JSON snapshot of the running game by joining two sources: live scene objects
 * where they exist, and the preference store for the rest. StateJson first gathers the screens,
 * buttons, balances and car into locals, then streams them in a fixed key order, handing the
 * nested parts to MostWanted and Reminders. The helpers append to one shared string stream, and
 * each writes a complete JSON value, so the caller only adds keys and commas. Names and texts go
 * through Quote, which keeps the result valid and on a single line.
 */
#include "app/state_report.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "ads/house_ads.h"
#include "app/tap_queue.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "menus/mostwanted/criminal_details.h"
#include "menus/mostwanted/file_clock.h"
#include "menus/mostwanted/oponents_manager.h"
#include "menus/mostwanted/schedule_notifications.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"

namespace zr {
namespace {

// Control bytes become spaces, so a line break inside a text cannot split the one-line report. The
// cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise compare as negative
// and be blanked, while here it passes through unchanged.
std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void List(std::ostringstream& o, const std::vector<std::string>& names) {
  o << '[';
  for (size_t i = 0; i < names.size(); ++i) o << (i ? "," : "") << Quote(names[i]);
  o << ']';
}

// A linear search keeps the order of first appearance, which a set would lose. Objects that share
// a name collapse into one entry.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The menu scene's screens and pop-ups, in the order the manager holds them.
constexpr GameObject* MenuManager::*kScreens[] = {
    &MenuManager::FirstRun,           &MenuManager::Failed,
    &MenuManager::FirstTime,          &MenuManager::Assistant_1st_Menu,
    &MenuManager::MainMenu,           &MenuManager::GarageMenu,
    &MenuManager::PurchaseCarMenu,    &MenuManager::CarUpgradeMenu,
    &MenuManager::CarCustomizeMenu,   &MenuManager::MenuRace,
    &MenuManager::RaceMenu,           &MenuManager::RaceSubMenu,
    &MenuManager::BossRaceMenu,       &MenuManager::StreetRaceMenu,
    &MenuManager::RankingMenu,        &MenuManager::MostwantedMenu,
    &MenuManager::CriminalMenu,       &MenuManager::CarsMenu,
    &MenuManager::LocalStatMenu,      &MenuManager::GoldExchangeMenu,
    &MenuManager::SilverExchangeMenu, &MenuManager::HireMechanicPopUp,
    &MenuManager::OutOfCOinsPopUp,    &MenuManager::PowerAlreadyActivatedPopUp,
    &MenuManager::QuitGamePopUp,      &MenuManager::VideoAddViewPopUp,
    &MenuManager::OutofSilverCoinPopUp, &MenuManager::QuickBoostPopUp,
    &MenuManager::UpgradeReqPopUp,    &MenuManager::ChangeCarPopUp,
    &MenuManager::SettingsMenu,
};

// Asking HasKey first lets each caller choose its own default: a fresh store reports level 1 but 0
// coins.
int StoredInt(PrefStore& prefs, const char* key, int fallback) {
  return prefs.HasKey(key) ? prefs.GetInt(key) : fallback;
}

void Moment(std::ostringstream& o, const std::optional<DateTime>& moment) {
  if (moment)
    o << Quote(moment->ToString());
  else
    o << "null";
}

// The file as the menus hold it when they are loaded (their waits may have run out since the
// store was written), else as the store has it.
void MostWanted(std::ostringstream& o, Engine& engine) {
  PrefStore& prefs = engine.prefs();
  const OponentsManager* file = engine.FindObjectOfType<OponentsManager>();
  o << "{\"fileDate\":";
  Moment(o, mostwanted::ReadMoment(prefs, keys::CriminalFileDate));
  o << ",\"fileEnd\":";
  Moment(o, mostwanted::ReadMoment(prefs, keys::CriminalFileEndDate));
  o << ",\"currentCriminal\":";
  if (file)
    o << file->CurrentCriminal;
  else if (prefs.HasKey(keys::CurrentCriminalId))
    o << prefs.GetInt(keys::CurrentCriminalId);
  else
    o << "null";
  o << ",\"slots\":[";
  for (int id = 1; id <= 3; ++id) {
    // The choice between live and stored is made per slot: a loaded manager that returns null for
    // one id sends only that slot to the store.
    const CriminalDetails* slot = file ? file->Slot(id) : nullptr;
    const bool busted = slot ? slot->isBusted : prefs.GetInt(keys::CriminalBusted(id)) == 1;
    const bool waiting = slot ? slot->isTimer : prefs.GetInt(keys::CriminalTimer(id)) == 1;
    const bool open = slot ? slot->isAvailable : prefs.GetInt(keys::CriminalAvailable(id)) == 1;
    // The flags can overlap, so the order decides: busted beats waiting, and waiting beats open. A
    // slot with both its timer and its available flag set reports "waiting".
    const char* state = busted ? "busted" : waiting ? "waiting" : open ? "open" : "closed";
    // The stored draw, which the slot shows from its first refresh on (a run may end before it).
    int portrait = prefs.GetInt(keys::RandomCriminal(id));
    // A stored draw outside 1..Portraits gives way to the sprite the live slot holds. A non-null
    // slot implies a non-null file, so the dereference holds. With no live slot the stored number
    // is printed as it is.
    if (slot && (portrait < 1 || portrait > file->Portraits)) portrait = slot->myspriteID;
    o << (id > 1 ? "," : "") << "{\"id\":" << id << ",\"state\":\"" << state << "\",\"opens\":";
    // A busted slot prints null here even if an opening time is still stored for it.
    Moment(o, busted ? std::nullopt : mostwanted::ReadMoment(prefs, keys::CriminalAvailableTime(id)));
    o << ",\"portrait\":" << portrait << "}";
  }
  o << "]}";
}

void Reminders(std::ostringstream& o, Engine& engine) {
  o << '[';
  // With no scheduler in the scene the loop is skipped and the list is an empty array, not null.
  if (const ScheduleNotifications* scheduler = engine.FindObjectOfType<ScheduleNotifications>()) {
    bool first = true;
    for (const ScheduleNotifications::Reminder& r : scheduler->Reminders()) {
      o << (first ? "" : ",") << "{\"title\":" << Quote(r.title) << ",\"text\":" << Quote(r.text)
        << ",\"due\":" << Quote(r.due.ToString()) << "}";
      first = false;
    }
  }
  o << ']';
}

}  // namespace

std::string StateJson(Engine& engine) {
  const Scene* scene = engine.activeScene();
  MenuManager* menu = engine.FindObjectOfType<MenuManager>();
  std::vector<std::string> screens;
  if (menu) {
    // The test covers the whole parent chain, so a screen that is switched on under a hidden
    // parent is left out.
    for (GameObject* MenuManager::*field : kScreens)
      if (GameObject* screen = menu->*field; screen && screen->activeInHierarchy()) AddOnce(screens, screen->name());
  }
  // The ad screen belongs to a service and not to the menu manager, so it is looked up separately
  // and can be listed even when there is no menu.
  if (HouseAds* ads = engine.TryGet<HouseAds>())
    if (GameObject* screen = ads->screen(); screen && screen->activeInHierarchy()) AddOnce(screens, screen->name());

  std::vector<UIButton*> shown;
  // The same list the tap queue picks from, so a button named here is one that a queued tap could
  // take at this moment.
  TappableButtons(engine, shown);
  std::vector<std::string> buttons;
  for (UIButton* b : shown) AddOnce(buttons, b->gameObject().name());

  // The live profile when the menu scene holds one (its balances are what the player sees),
  // else the store.
  PrefStore& prefs = engine.prefs();
  int coins = StoredInt(prefs, keys::Coins, 0);
  int gold = StoredInt(prefs, keys::Gold, 0);
  int tokens = StoredInt(prefs, keys::Tokens, 0);
  int level = StoredInt(prefs, keys::CurrentLevel, 1);
  // The four values are replaced together, so the report never mixes live balances with stored
  // ones.
  if (const GameData* data = engine.FindObjectOfType<GameData>()) {
    coins = data->CurrentCoins;
    gold = data->CurrentGoldCoins;
    tokens = data->CurrentTokens;
    level = data->PlayerCurrentLevel;
  }
  // The car by its display name, as the race report names it.
  const int carId = StoredInt(prefs, keys::PlayerCarId, 0);
  const std::vector<CarData>& cars = GameContent::Shared().catalog.cars;
  std::string carName;
  // An id outside the catalogue is still printed, with an empty name beside it; the range check
  // comes before the index.
  if (carId >= 0 && static_cast<size_t>(carId) < cars.size()) {
    carName = cars[static_cast<size_t>(carId)].myName;
  } else {
    Log::Warn("state: the saved current car ", carId, " is not in the catalogue");
  }

  std::ostringstream o;
  o << "{\"scene\":" << Quote(scene ? scene->name() : "") << ",\"menuPosition\":";
  if (menu) {
    o << Quote(MenuIndexName(menu->currentmenuindex));
  } else {
    o << "null";
  }
  o << ",\"screens\":";
  List(o, screens);
  o << ",\"buttons\":";
  List(o, buttons);
  o << ",\"coins\":" << coins << ",\"gold\":" << gold << ",\"tokens\":" << tokens << ",\"playerLevel\":" << level
    << ",\"currentCar\":{\"id\":" << carId << ",\"name\":" << Quote(carName) << "},\"mostWanted\":";
  MostWanted(o, engine);
  o << ",\"reminders\":";
  Reminders(o, engine);
  o << '}';
  return o.str();
}

}  // namespace zr
