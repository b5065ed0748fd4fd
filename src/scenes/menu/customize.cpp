/*
 * Builds the paint and vinyl screen and connects it to its CarCustomizeMenu component. The
 * component sits on the host object and the widgets on a child root. The build creates each
 * widget, stores the ones the component has to change in its fields, and wires the clicks to its
 * methods through Wire. Colour rows fill the left column, the vinyl card with its price and action
 * buttons the right, and navigation the bottom. The rig's scene, content, profile objects and menu
 * manager are read during the build, so they must be set before it.
 */
#include "scenes/menu/customize.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "assets/menu_sprites.h"
#include "cars/car_catalog.h"
#include "content/game_content.h"
#include "menus/customize/car_customize_menu.h"
#include "menus/back_buttons.h"
#include "platform/core/scene.h"
#include "presentation/my_behaviour.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace art = menusprites;

constexpr float kArrow = 84.0f;   // round arrow buttons: a thumb's width
constexpr float kSwatch = 104.0f;
constexpr glm::vec2 kWideButton{270.0f, 76.0f};
constexpr float kColumnWidth = 330.0f;
constexpr float kMargin = 28.0f;
constexpr float kHeaderTop = 140.0f;  // below the top bar


// Wires a button's click to an operation of the screen's component.
void Wire(UIButton& button, CarCustomizeMenu& menu, void (CarCustomizeMenu::*op)()) {
  // The lambda holds a reference to the component, which must therefore live as long as the
  // button. Here both belong to the same host object.
  button.onClick += [&menu, op] { (menu.*op)(); };
}

// A round arrow button named for its operation.
UIButton& Arrow(Scene& s, GameObject& parent, std::string name, glm::vec2 position, bool right) {
  GameObject& o = build::Widget(s, parent, std::move(name), {{0.5f, 0.5f}, position, {kArrow, kArrow}});
  // The sprite is what catches the touch for the button, hence the raycast flag.
  build::Sprite(o, right ? art::kArrowRight : art::kArrowLeft, colors::kCyan).raycastTarget = true;
  return o.AddComponent<UIButton>();
}

// A glass panel with a heading; a swatch between two arrows stepping its colour.
struct ColourRow {
  // The panel and swatch end up in the menu's fields. The arrows are returned only so that the
  // caller can wire them.
  GameObject* panel = nullptr;
  UISprite* swatch = nullptr;
  UIButton* prev = nullptr;
  UIButton* next = nullptr;
};

ColourRow BuildColourRow(Scene& s, GameObject& parent, const std::string& name, float y, const std::string& heading,
                         const std::string& prevName, const std::string& nextName) {
  ColourRow row;
  // Rows are centred on y. At 172 high, the two rows at 38 and -144 lie 182 apart and leave a gap
  // of 10.
  row.panel = &build::Panel(s, parent, name, {{0.0f, 0.5f}, {kMargin, y}, {kColumnWidth, 172.0f}}, colors::kNavy);
  build::Text(s, *row.panel, "Heading", {{0.5f, 1.0f}, {0.0f, -10.0f}, {kColumnWidth - 30.0f, 40.0f}}, heading, 28.0f,
              colors::kWhite)
      .GetComponent<UILabel>()
      ->italic = true;
  // Made before the swatch so that the swatch is drawn over it. Being 14 larger, it shows as a rim
  // 7 wide on every side.
  GameObject& ring = build::Widget(s, *row.panel, "Ring", {{0.5f, 0.5f}, {0.0f, -22.0f}, {kSwatch + 14, kSwatch + 14}});
  build::Sprite(ring, art::kSwatchRing, colors::kPink);
  row.swatch = &build::Sprite(build::Widget(s, *row.panel, "Swatch", {{0.5f, 0.5f}, {0.0f, -22.0f}, {kSwatch, kSwatch}}),
                              art::kSwatch);
  // Each arrow is 84 wide and centred 110 from the middle, so it spans 68 to 152. That clears the
  // ring, which ends at 59, and the panel edge at 165.
  row.prev = &Arrow(s, *row.panel, prevName, {-110.0f, -22.0f}, false);
  row.next = &Arrow(s, *row.panel, nextName, {110.0f, -22.0f}, true);
  return row;
}

}  // namespace

CustomizeScreen BuildCustomizeScreen(MenuRig& rig) {
  Scene& s = *rig.scene;
  const GameContent& content = *rig.content;
  const Texts& t = content.texts;
  // Build this screen once per rig: a host that already exists is reused, but the component and
  // the widgets below are added on every call.
  if (!rig.CarCustomizeMenu) rig.CarCustomizeMenu = &build::Fill(s, *rig.menues, "CarCustomizeMenu");
  GameObject& host = *rig.CarCustomizeMenu;

  CustomizeScreen out;
  out.screen = &host;
  CarCustomizeMenu& menu = host.AddComponent<CarCustomizeMenu>();
  out.menu = &menu;
  // The host may come from the rig with a switcher on it, and it should not get a second one.
  if (!host.GetComponent<MyBehaviour>()) host.AddComponent<MyBehaviour>();
  menu.carsmanager = rig.profile.catalogue;
  menu.datamanager = rig.profile.profile;
  menu.menumanager = rig.menu;
  menu.CarsColor = build::PaletteColours(content.palette);
  menu.VinylColor = menu.CarsColor;
  menu.OwnedPriceText = t.Get("customize.owned");  // one palette: a stored colour id is the same colour everywhere

  // One screen whichever way it is opened: the car screens' customisation panel is this one.
  rig.CustomizationMenu = &host;

  GameObject& root = build::Fill(s, host, "CustomizeScreen");
  out.root = &root;

  // Header under the top bar.
  GameObject& title = build::Text(s, root, "Title", {{0.0f, 1.0f}, {kMargin, -kHeaderTop}, {640.0f, 50.0f}},
                                  t.Get("customize.title"), 40.0f, colors::kPink, TextAlign::MiddleLeft);
  title.GetComponent<UILabel>()->italic = true;
  menu.CarNameLabel = build::Text(s, root, "CarName", {{0.0f, 1.0f}, {kMargin, -kHeaderTop - 50.0f}, {640.0f, 36.0f}}, "",
                                  28.0f, colors::kCyan, TextAlign::MiddleLeft)
                          .GetComponent<UILabel>();

  // Left column: paint, then the vinyl's colour.
  ColourRow paint = BuildColourRow(s, root, "CarColourChanger", 38.0f, t.Get("customize.paint"), "Prev_CarColor",
                                   "Next_CarColor");
  menu.CarColourChanger = paint.panel;
  menu.CarColourSwatch = paint.swatch;
  Wire(*paint.prev, menu, &CarCustomizeMenu::Prev_CarColor);
  Wire(*paint.next, menu, &CarCustomizeMenu::Next_CarColor);
  ColourRow vinylColour = BuildColourRow(s, root, "VinylColourChanger", -144.0f, t.Get("customize.vinyl_colour"),
                                         "Prev_VinylColor", "Next_VinylColor");
  menu.VinylColourChanger = vinylColour.panel;
  menu.VinylColourSwatch = vinylColour.swatch;
  Wire(*vinylColour.prev, menu, &CarCustomizeMenu::Prev_VinylColor);
  Wire(*vinylColour.next, menu, &CarCustomizeMenu::Next_VinylColor);

  // Right column: the vinyl on screen, its price and race bonus, buy / apply / applied.
  GameObject& desc =
      build::Panel(s, root, "Description", {{1.0f, 0.5f}, {-kMargin, 0.0f}, {kColumnWidth + 40.0f, 400.0f}}, colors::kNavy);
  menu.Description = &desc;
  build::Text(s, desc, "Heading", {{0.5f, 1.0f}, {0.0f, -14.0f}, {kColumnWidth, 40.0f}}, t.Get("customize.vinyl"), 28.0f)
      .GetComponent<UILabel>()
      ->italic = true;
  GameObject& iconFrame = build::Widget(s, desc, "VinylIcons", {{0.5f, 1.0f}, {0.0f, -62.0f}, {160.0f, 160.0f}});
  build::Sprite(build::Fill(s, iconFrame, "Frame"), art::kPanel, colors::kViolet);
  std::size_t slots = 0;
  // There is one icon per vinyl of the car that has the most. Cars with 3, 5 and 4 vinyls give 5
  // icons, and an empty catalogue gives none.
  for (const CarData& car : content.catalog.cars) slots = std::max(slots, car.vinyls.size());
  menu.vinylThumbs.reserve(content.catalog.cars.size());
  for (const CarData& car : content.catalog.cars) {
    std::vector<std::string> thumbs;
    // Sprite names are stored by car index, then by vinyl index. A car without vinyls still adds
    // an empty list, so later cars keep their index. The pattern's numeric value picks the
    // thumbnail, so the enum and kVinylThumbs must stay in the same order and a new pattern needs
    // an entry there.
    for (const VinylData& v : car.vinyls) thumbs.emplace_back(art::kVinylThumbs[static_cast<std::size_t>(v.pattern)]);
    menu.vinylThumbs.push_back(std::move(thumbs));
  }
  for (std::size_t i = 0; i < slots; ++i) {
    GameObject& icon = build::Fill(s, iconFrame, "VinylIcon_" + std::to_string(i), 10.0f);
    // The first thumbnail is a placeholder. The icons lie on top of one another in the frame, so
    // all start hidden.
    build::Sprite(icon, art::kVinylThumbs[0], colors::kWhite);
    icon.SetActive(false);
    menu.vinylIcons.push_back(&icon);
  }
  // The arrows are level with the middle of the icon frame. The frame covers 62 to 222 below the
  // panel's top, so its centre is at 142, and the centre of the 400 high panel is at 200. The
  // difference is the 58 used here.
  Wire(Arrow(s, desc, "PrevVinyl", {-136.0f, 58.0f}, false), menu, &CarCustomizeMenu::PrevVinyl);
  Wire(Arrow(s, desc, "NextVinyl", {136.0f, 58.0f}, true), menu, &CarCustomizeMenu::NextVinyl);

  // Price: the currency icon beside the figure.
  build::Text(s, desc, "PriceCaption", {{0.0f, 0.5f}, {24.0f, -40.0f}, {120.0f, 34.0f}}, t.Get("customize.price"), 22.0f,
              colors::kDim, TextAlign::MiddleLeft);
  // The silver and gold icons share one place, so only one of them should be visible at a time.
  menu.SilverCoins = &build::Widget(s, desc, "SilverCoins", {{0.5f, 0.5f}, {0.0f, -40.0f}, {40.0f, 40.0f}});
  build::Sprite(*menu.SilverCoins, art::kSilver);
  menu.GoldCoins = &build::Widget(s, desc, "GoldCoins", {{0.5f, 0.5f}, {0.0f, -40.0f}, {40.0f, 40.0f}});
  build::Sprite(*menu.GoldCoins, art::kGold);
  menu.VinylCost = build::Text(s, desc, "VinylCost", {{1.0f, 0.5f}, {-24.0f, -40.0f}, {130.0f, 36.0f}}, "0", 30.0f,
                               colors::kGold, TextAlign::MiddleRight)
                       .GetComponent<UILabel>();
  build::Text(s, desc, "RewardCaption", {{0.0f, 0.5f}, {24.0f, -80.0f}, {180.0f, 34.0f}}, t.Get("customize.reward"),
              22.0f, colors::kDim, TextAlign::MiddleLeft);
  menu.RewardMoney = build::Text(s, desc, "RewardMoney", {{1.0f, 0.5f}, {-24.0f, -80.0f}, {130.0f, 36.0f}}, "0", 30.0f,
                                 colors::kCyan, TextAlign::MiddleRight)
                         .GetComponent<UILabel>();

  // Buy, apply and the applied plate all use this place. They stand for exclusive states of the
  // shown vinyl, and all three are still active when this function returns.
  const build::Place action{{0.5f, 0.0f}, {0.0f, 18.0f}, kWideButton};
  UIButton& buy = build::Button(s, desc, "PurchaseVinyl", action, t.Get("customize.buy"), colors::kPink);
  Wire(buy, menu, &CarCustomizeMenu::PurchaseVinyl);
  menu.PurchaseButton = &buy.gameObject();
  UIButton& apply = build::Button(s, desc, "ApplyVinyl", action, t.Get("customize.apply"), colors::kCyan);
  Wire(apply, menu, &CarCustomizeMenu::ApplyVinyl);
  menu.ApplyButton = &apply.gameObject();
  // The owned-and-applied sign: a plate, not a button.
  GameObject& own = build::Widget(s, desc, "VinylApplied", action);
  build::Sprite(own, art::kPanel, colors::kViolet);
  build::Label(build::Fill(s, own, "Caption"), t.Get("customize.applied"), 30.0f, colors::kCyan, TextAlign::MiddleCenter,
               true, true);
  menu.OwnButton = &own;

  menu.VinylDisclaimer = &build::Text(s, root, "VinylDisclaimer", {{0.5f, 0.0f}, {0.0f, 120.0f}, {700.0f, 34.0f}},
                                      t.Get("customize.disclaimer"), 22.0f, colors::kDim);

  // Bottom row: back on the left, the two car screens on the right.
  const float y = 24.0f;
  UIButton& back = build::Button(s, root, "BackButton.Customize", {{0.0f, 0.0f}, {kMargin, y}, kWideButton},
                                 t.Get("customize.back"), colors::kViolet);
  // Unlike the other buttons, back does not call the customise component. Its own behaviour gets
  // the menu manager and the state it belongs to.
  auto& backBehaviour = back.gameObject().AddComponent<BackButtonBehaviour>();
  backBehaviour.menumanager = rig.menu;
  backBehaviour.indexState = IndexState::atCustomizeMenu;
  // Positions are measured from the right edge. The dealer button covers 28 to 298 and this one
  // starts at 28 + 270 + 20 = 318, which leaves 20 between them.
  UIButton& toGarage = build::Button(s, root, "_ToGarage", {{1.0f, 0.0f}, {-kMargin - kWideButton.x - 20.0f, y}, kWideButton},
                                     t.Get("customize.to_garage"), colors::kViolet);
  Wire(toGarage, menu, &CarCustomizeMenu::_ToGarage);
  UIButton& toDealer = build::Button(s, root, "_ToCarDealer", {{1.0f, 0.0f}, {-kMargin, y}, kWideButton},
                                     t.Get("customize.to_dealer"), colors::kViolet);
  Wire(toDealer, menu, &CarCustomizeMenu::_ToCarDealer);

  // Hidden last, with everything built. Code that looks for the component from outside has to
  // include inactive objects, as WireGarageScreens does.
  host.SetActive(false);
  return out;
}

}  // namespace zr
