// A menu scene holding the profile's objects as the real builder makes them (profile, catalogue
// and records, career levels, top bar), on the harness. The store can be set before it loads.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_label.h"
#include "profile/player/game_data.h"
#include "profile/player/top_bar_beahviour.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/ui_build.h"
#include "support/harness.h"

namespace zr::test {

inline void BuildProfileScene(Scene& s, ProfileObjects& out) {
  GameObject& canvas = build::Canvas(s, "MenuCanvas", 0);
  out = BuildProfileObjects(s, GameContent::Shared(), canvas);
}

struct ProfileWorld {
  Harness h{1, false};
  ProfileObjects o;
  // Runs after the build, before anything wakes: stands in for other scene configuration.
  std::function<void(Scene&, ProfileObjects&)> configure;

  ProfileWorld() {
    h.engine().RegisterScene("Menu", [this](Scene& s) {
      BuildProfileScene(s, o);
      if (configure) configure(s, o);
    });
  }
  void Load() { h.Load("Menu"); }
  PrefStore& prefs() { return h.prefs(); }
  GameData& profile() { return *o.profile; }
  CarsManager& cars() { return *o.catalogue; }
  CarSpecs& car(int id) { return *o.records[static_cast<size_t>(id)]; }
  TopBarBeahviour& top() { return *o.topBar; }
  const CarData& data(int id) { return GameContent::Shared().catalog.cars[static_cast<size_t>(id)]; }
  // The text a widget of the scene shows.
  std::string Shown(std::string_view objectName) {
    const UILabel* label = h.Object(objectName).GetComponent<UILabel>();
    return label ? label->text() : "<no label>";
  }
};

}  // namespace zr::test
