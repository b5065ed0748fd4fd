/*
 * Builds the main menu's title, its large garage, race and showroom buttons, and a bottom row of
 * smaller ones. Most buttons send their own object name as a message to the menu manager's game
 * object, so those names are part of the behaviour. The sound and music icons are stored in the
 * manager's fields, which means the rig must hold a manager before this runs. Race gets no action
 * here and is returned for the caller to wire.
 */
#include "scenes/menu/main_menu.h"

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace ms = menusprites;

// Runs the manager's operation of the same name as the button.
UIButton& OpButton(MenuRig& rig, GameObject& parent, const char* op, const build::Place& place,
                   std::string_view caption, glm::vec4 colour) {
  UIButton& b = build::Button(*rig.scene, parent, op, place, caption, colour);
  MenuManager* menu = rig.menu;
  // The callback keeps its own copy of the name. "ShowGarage", for example, is both the button's
  // name and the message sent, so renaming the button changes what it runs.
  const std::string name = op;
  b.onClick += [menu, name] { menu->gameObject().SendMessage(name); };
  return b;
}

// A toggle: the button with its on and off icons inside; the manager shows one of them.
void Toggle(MenuRig& rig, GameObject& parent, const char* op, float x, const char* name, const char* on,
            const char* off, GameObject*& onIcon, GameObject*& offIcon) {
  Scene& s = *rig.scene;
  UIButton& b = OpButton(rig, parent, op, {{0.5f, 0.0f}, {x, 70.0f}, {110.0f, 96.0f}}, {}, colors::kViolet);
  // Both icons share the same centre, so only one should be active at a time. They are written
  // through references into the caller's pointers.
  onIcon = &build::Widget(s, b.gameObject(), std::string(name) + "On", {{0.5f, 0.5f}, {0, 0}, {72, 72}});
  build::Sprite(*onIcon, on);
  offIcon = &build::Widget(s, b.gameObject(), std::string(name) + "Off", {{0.5f, 0.5f}, {0, 0}, {72, 72}});
  build::Sprite(*offIcon, off);
  // Shows the on state until the manager sets it otherwise.
  offIcon->SetActive(false);
}

}  // namespace

UIButton& BuildMainMenu(MenuRig& rig) {
  Scene& s = *rig.scene;
  const Texts& t = rig.content->texts;
  MenuManager& m = *rig.menu;
  if (!rig.MainMenu) rig.MainMenu = &build::Fill(s, *rig.menues, "MainMenu");
  GameObject& root = *rig.MainMenu;

  auto& title = build::Text(s, root, "Title", {{0.5f, 1.0f}, {0, -136}, {1000, 96}}, t.Get("menu.title"), 88.0f,
                            colors::kPink);
  title.GetComponent<UILabel>()->italic = true;
  build::Text(s, root, "Subtitle", {{0.5f, 1.0f}, {0, -236}, {1000, 40}}, t.Get("menu.subtitle"), 32.0f,
              colors::kCyan)
      .GetComponent<UILabel>()
      ->italic = true;

  OpButton(rig, root, "ShowGarage", {{0.5f, 0.5f}, {-400, -40}, {330, 190}}, t.Get("menu.garage"), colors::kCyan);
  // A plain button, because OpButton would send "Race" to the manager.
  UIButton& race = build::Button(s, root, "Race", {{0.5f, 0.5f}, {0, -40}, {380, 220}}, t.Get("menu.race"),
                                 colors::kPink);
  OpButton(rig, root, "ShowCarDealer", {{0.5f, 0.5f}, {400, -40}, {330, 190}}, t.Get("menu.showroom"),
           colors::kViolet);

  // The bottom row, 12 apart, fits the narrowest (16:9) screen.
  OpButton(rig, root, "ShowLocalStats", {{0.5f, 0.0f}, {-516, 70}, {170, 96}}, t.Get("menu.stats"), colors::kViolet);
  // Spans -419 to -199, 12 after the stats button's right edge at -431. The row runs from -601 to
  // 601, so widening one button means moving its neighbours.
  OpButton(rig, root, "ShowHistory", {{0.5f, 0.0f}, {-309, 70}, {220, 96}}, t.Get("history.button"), colors::kViolet);
  // A toggle is 110 wide, so this one covers -187 to -77 and the next -65 to 45.
  Toggle(rig, root, "FxTweak", -132, "Sound", ms::kSoundOn, ms::kSoundOff, m.SoundOn, m.SoundOff);
  Toggle(rig, root, "MusicTweak", -10, "Music", ms::kMusicOn, ms::kMusicOff, m.MusicOn, m.MusicOff);
  OpButton(rig, root, "VisitFacebook", {{0.5f, 0.0f}, {160, 70}, {205, 96}}, t.Get("menu.facebook"), colors::kViolet);
  OpButton(rig, root, "VisitPlayStore", {{0.5f, 0.0f}, {362, 70}, {175, 96}}, t.Get("menu.store"), colors::kViolet);
  // Quit asks first: the main menu's own back step opens the quit pop-up.
  UIButton& quit = build::Button(s, root, "BackButton.MainMenu", {{0.5f, 0.0f}, {531, 70}, {140, 96}},
                                 t.Get("menu.quit"), colors::kNavy);
  auto& back = quit.gameObject().AddComponent<BackButtonBehaviour>();
  back.menumanager = rig.menu;
  // Tells the back step which screen it leaves.
  back.indexState = IndexState::atMainMenu;

  root.SetActive(false);
  return race;
}

}  // namespace zr
