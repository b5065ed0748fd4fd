/*
 * Builds two full-screen panels for the start of the game: the invitation to the tutorial race and
 * the assistant's greeting. Both use Card for the blocking background and the framed card, and
 * GoButton for a button that sends a named message to the menu manager's object. Each panel is
 * created under the rig's menus if the rig has none, and is left hidden.
 */
#include "scenes/menu/first_run.h"

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace ms = menusprites;

// A full-screen panel that blocks what lies beneath, with a glass card in the middle.
GameObject& Card(MenuRig& rig, GameObject& screen, std::string_view heading) {
  Scene& s = *rig.scene;
  build::Sprite(screen, ms::kPanel, {0.02f, 0.02f, 0.09f, 0.96f}).raycastTarget = true;
  GameObject& card = build::Widget(s, screen, "Card", {{0.5f, 0.5f}, {0, 0}, {900, 480}});
  build::Sprite(card, ms::kPopupFrame);
  auto& h = build::Text(s, card, "Heading", {{0.5f, 1.0f}, {0, -60}, {800, 70}}, heading, 54.0f, colors::kWhite);
  h.GetComponent<UILabel>()->italic = true;
  return card;
}

GameObject& Message(MenuRig& rig, GameObject& card, std::string name, std::string_view text) {
  // Both first-run messages use this same place, so at most one of them should be active.
  auto& o = build::Text(*rig.scene, card, std::move(name), {{0.5f, 0.5f}, {0, 20}, {760, 170}}, text, 32.0f,
                        colors::kWhite);
  o.GetComponent<UILabel>()->bold = false;
  return o;
}

UIButton& GoButton(MenuRig& rig, GameObject& card, const char* op, std::string_view caption, float x = 0.0f) {
  UIButton& b = build::Button(*rig.scene, card, op, {{0.5f, 0.0f}, {x, 56}, {400, 110}}, caption, colors::kPink);
  MenuManager* menu = rig.menu;
  // The name serves as the object's name and as the message sent, so it must match a handler
  // exactly; the compiler cannot check it. The string and the manager pointer are copied into the
  // handler, so rig.menu must be set before the button is built.
  const std::string name = op;
  b.onClick += [menu, name] { menu->gameObject().SendMessage(name); };
  return b;
}

}  // namespace

void BuildFirstRunPanel(MenuRig& rig) {
  const Texts& t = rig.content->texts;
  if (!rig.FirstRun) rig.FirstRun = &build::Fill(*rig.scene, *rig.menues, "FirstRun");
  GameObject& card = Card(rig, *rig.FirstRun, t.Get("menu.firstrun_title"));
  rig.FirstTime = &Message(rig, card, "FirstTime", t.Get("menu.firstrun_first"));
  rig.Failed = &Message(rig, card, "Failed", t.Get("menu.firstrun_failed"));
  rig.Failed->GetComponent<UILabel>()->color = colors::kCyan;
  rig.FirstTime->SetActive(false);
  rig.Failed->SetActive(false);
  GoButton(rig, card, "PlayTutorialRace", t.Get("menu.firstrun_play"));
  rig.FirstRun->SetActive(false);
}

void BuildAssistantScreen(MenuRig& rig) {
  const Texts& t = rig.content->texts;
  if (!rig.Assistant_1st_Menu) rig.Assistant_1st_Menu = &build::Fill(*rig.scene, *rig.menues, "Assistant_1st_Menu");
  GameObject& card = Card(rig, *rig.Assistant_1st_Menu, t.Get("menu.assistant_title"));
  // The crew chief on the left, his words and the button beside him.
  constexpr float kBeside = 130.0f;
  GameObject& chief = build::Widget(*rig.scene, card, "Assistant", {{0.0f, 0.5f}, {50, -10}, {240, 240}});
  build::Sprite(chief, ms::kAssistant);
  // The picture covers 50 to 290 from the left of the 900 wide card, which is -400 to -160 from
  // its centre. Text 580 wide centred at 130 covers -160 to 420, so it begins where the picture
  // ends.
  build::Text(*rig.scene, card, "Text", {{0.5f, 0.5f}, {kBeside, 35}, {580, 180}}, t.Get("menu.assistant_text"),
              30.0f, colors::kWhite)
      .GetComponent<UILabel>()
      ->bold = false;
  GoButton(rig, card, "ToGarage", t.Get("menu.assistant_go"), kBeside);
  rig.Assistant_1st_Menu->SetActive(false);
}

}  // namespace zr
