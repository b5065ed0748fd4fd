#include "scenes/menu/popups.h"

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "presentation/my_behaviour.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace ms = menusprites;

// A shade over everything beneath (touches stop there) and a close button in the corner; the
// contents go in "Contents", which the panel switcher hides first when it closes. A shell with
// a back action of its own (`simpleBack` false) gets its close button bare, for its owner to wire.
GameObject& Shell(MenuRig& rig, GameObject*& slot, const char* name, bool simpleBack = true) {
  Scene& s = *rig.scene;
  if (!slot) slot = &build::Fill(s, *rig.popUps, name);
  GameObject& shell = *slot;
  build::Sprite(shell, ms::kPanel, colors::kShade).raycastTarget = true;
  GameObject& contents = build::Fill(s, shell, "Contents");
  auto& panel = shell.AddComponent<MyBehaviour>();
  panel.MyContents = &contents;
  UIButton& close = build::Button(s, contents, std::string("BackButton.") + name, {{1.0f, 1.0f}, {-70, -150}, {96, 96}},
                                  {}, colors::kViolet);
  build::Sprite(build::Fill(s, close.gameObject(), "Icon", 12.0f), ms::kClose);
  if (simpleBack) {
    auto& back = close.gameObject().AddComponent<SimpleBackButton>();
    back.MyRootParent = &shell;
    back.menumanager = rig.menu;
  }
  shell.SetActive(false);
  return shell;
}

void FillQuit(MenuRig& rig, GameObject& shell) {
  Scene& s = *rig.scene;
  const Texts& t = rig.content->texts;
  GameObject& contents = *shell.FindChild("Contents");
  GameObject& card = build::Widget(s, contents, "Card", {{0.5f, 0.5f}, {0, 0}, {720, 380}});
  build::Sprite(card, ms::kPopupFrame).raycastTarget = true;
  auto& title = build::Text(s, card, "Title", {{0.5f, 1.0f}, {0, -80}, {640, 64}}, t.Get("menu.quit_title"), 48.0f,
                            colors::kWhite);
  title.GetComponent<UILabel>()->italic = true;
  build::Text(s, card, "Text", {{0.5f, 0.5f}, {0, 25}, {640, 44}}, t.Get("menu.quit_text"), 28.0f, colors::kDim);
  MenuManager* menu = rig.menu;
  UIButton& yes = build::Button(s, card, "QuitGame", {{0.5f, 0.0f}, {-150, 50}, {250, 100}}, t.Get("menu.quit_yes"),
                                colors::kViolet);
  yes.onClick += [menu] { menu->QuitGame(); };
  UIButton& no = build::Button(s, card, "RejectQuitButton", {{0.5f, 0.0f}, {150, 50}, {250, 100}},
                               t.Get("menu.quit_no"), colors::kPink);
  no.onClick += [menu] { menu->RejectQuitButton(); };
}

}  // namespace

void BuildPopUpShells(MenuRig& rig) {
  // Those that hide `Menues` while open; their close buttons go back to each other (shops.cpp).
  Shell(rig, rig.VideoAddViewPopUp, "VideoAddViewPopUp", false);
  Shell(rig, rig.GoldExchangeMenu, "GoldExchangeMenu", false);
  Shell(rig, rig.SilverExchangeMenu, "SilverExchangeMenu", false);
  Shell(rig, rig.HireMechanicPopUp, "HireMechanicPopUp");
  Shell(rig, rig.OutOfCOinsPopUp, "OutOfCOinsPopUp");
  Shell(rig, rig.PowerAlreadyActivatedPopUp, "PowerAlreadyActivatedPopUp");
  Shell(rig, rig.OutofSilverCoinPopUp, "OutofSilverCoinPopUp");
  Shell(rig, rig.QuickBoostPopUp, "QuickBoostPopUp");
  Shell(rig, rig.UpgradeReqPopUp, "UpgradeReqPopUp");
  Shell(rig, rig.ChangeCarPopUp, "ChangeCarPopUp");
  GameObject& quit = Shell(rig, rig.QuitGamePopUp, "QuitGamePopUp");
  FillQuit(rig, quit);
}

}  // namespace zr
