#include "app/state_report.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <vector>

#include "ads/house_ads.h"
#include "app/tap_queue.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_button.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"

namespace zr {
namespace {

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
};

int StoredInt(PrefStore& prefs, const char* key, int fallback) {
  return prefs.HasKey(key) ? prefs.GetInt(key) : fallback;
}

}  // namespace

std::string StateJson(Engine& engine) {
  const Scene* scene = engine.activeScene();
  MenuManager* menu = engine.FindObjectOfType<MenuManager>();
  std::vector<std::string> screens;
  if (menu) {
    for (GameObject* MenuManager::*field : kScreens)
      if (GameObject* screen = menu->*field; screen && screen->activeInHierarchy()) AddOnce(screens, screen->name());
  }
  if (HouseAds* ads = engine.TryGet<HouseAds>())
    if (GameObject* screen = ads->screen(); screen && screen->activeInHierarchy()) AddOnce(screens, screen->name());

  std::vector<UIButton*> shown;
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
    << ",\"currentCar\":{\"id\":" << carId << ",\"name\":" << Quote(carName) << "}}";
  return o.str();
}

}  // namespace zr
