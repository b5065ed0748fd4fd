/*
 * Builds the car screens, garage and showroom, and the 3D car rig behind them. Both screens share
 * one car card, one row of buttons and one turntable, so the same label and button pointers are
 * given to GarageMenu and to PurchaseCarMenu. CarRig comes first because the drag area needs its
 * turntable. The widgets follow, then the fields of both components are filled, and
 * WireGarageScreens links the customise and upgrade screens. The MenuRig overload translates the
 * rig into GarageInputs and writes the created objects back to it.
 */
#include "scenes/menu/garage.h"

#include <cstddef>
#include <memory>
#include <string>

#include "assets/menu_sprites.h"
#include "cars/car_specs.h"
#include "cars/cars_manager.h"
#include "content/game_content.h"
#include "menus/customize/car_customize_menu.h"
#include "menus/garage/car_turntable.h"
#include "menus/garage/garage_menu.h"
#include "menus/garage/purchase_car_menu.h"
#include "menus/garage/rig_backdrop.h"
#include "menus/menu_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/my_behaviour.h"
#include "profile/player/game_data.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/race/race_parts.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
using build::Place;

constexpr float kSideWidth = 340.0f;  // the card on the left, the price panel on the right
constexpr float kSideHeight = 356.0f;
constexpr float kSideY = -58.0f;  // clear of the top bar, the heading and the back button above
constexpr float kSideInset = 24.0f;
constexpr float kArrowGap = 18.0f;  // between a side panel and its arrow
constexpr float kArrowSize = 104.0f;
constexpr float kButtonWidth = 290.0f;
constexpr float kButtonHeight = 96.0f;
constexpr std::size_t kModelObjects = 7;  // a car model: body, glass, lights and four wheels

struct Builder {
  // These are references to the caller's data, and a Builder lives only for one build. Handlers
  // that run later must not capture it; they capture the scene or a component instead.
  const GarageInputs& in;
  Scene& s;
  const Texts& texts;
  std::string T(const std::string& key) const { return texts.Get(key); }
};

UILabel& Number(Builder& b, GameObject& parent, const std::string& name, const Place& p, float size, glm::vec4 color,
                TextAlign align = TextAlign::MiddleRight) {
  // The label shows "0" until a menu writes to it. The returned reference is to the component in
  // the scene, so its address can be kept in a menu's field.
  return *build::Text(b.s, parent, name, p, "0", size, color, align).GetComponent<UILabel>();
}

UIButton& Click(UIButton& button, std::function<void()> action) {
  // The same button is returned, so a call can wrap the expression that creates it.
  button.onClick += std::move(action);
  return button;
}

// A round arrow button.
// Beside the side panels and below the car, so that they never hide it.
UIButton& Arrow(Builder& b, GameObject& parent, const std::string& name, bool right) {
  // The offset is 24 + 340 + 18 = 382 from the screen's side, so the arrow covers 382 to 486. The
  // right arrow mirrors this with a negative offset from the right edge.
  const float x = kSideInset + kSideWidth + kArrowGap;
  const Place place{{right ? 1.0f : 0.0f, 0.5f}, {right ? -x : x, -150.0f}, {kArrowSize, kArrowSize}};
  UIButton& button = build::Button(b.s, parent, name, place, "", colors::kCyan);
  // The button is built with its usual sprite and no caption, then the arrow art replaces that
  // sprite. The padding makes the tap area larger than the drawing.
  button.GetComponent<UISprite>()->spriteName = right ? menusprites::kArrowRight : menusprites::kArrowLeft;
  button.touchPadding = {16.0f, 16.0f};
  return button;
}

// A status plate where a button would stand ("SELECTED", "OWNED"): seen, not tapped.
GameObject& Badge(Builder& b, GameObject& parent, const std::string& name, const Place& p, const std::string& text) {
  // It has no UIButton. It is given the same place as the button it stands in for, so the two
  // should not be visible together.
  GameObject& o = build::Widget(b.s, parent, name, p);
  build::Sprite(o, menusprites::kButton, glm::vec4(colors::kCyan.r, colors::kCyan.g, colors::kCyan.b, 0.35f));
  build::Label(build::Fill(b.s, o, "Caption"), text, 30.0f, colors::kWhite, TextAlign::MiddleCenter, true, true);
  return o;
}

// The card with the shown car's name, class, level, score and stats.
GameObject& CarCard(Builder& b, GameObject& parent, garage::CarLabels& out) {
  // Creates the widgets and stores their labels in `out`. The scene owns the labels; the struct
  // only carries pointers to them until both menus have been wired.
  GameObject& card = build::Panel(b.s, parent, "myCarDetails",
                                  {{0.0f, 0.5f}, {kSideInset, kSideY}, {kSideWidth, kSideHeight}}, colors::kNavy);
  card.GetComponent<UISprite>()->spriteName = menusprites::kCarCard;
  const float w = kSideWidth - 48.0f;
  out.name =
      &*build::Text(b.s, card, "CarName_Label", {{0.5f, 1.0f}, {0.0f, -14.0f}, {w, 44.0f}}, "", 28.0f, colors::kWhite)
            .GetComponent<UILabel>();
  out.name->italic = true;
  build::Text(b.s, card, "ClassCaption", {{0.0f, 1.0f}, {24.0f, -62.0f}, {80.0f, 34.0f}}, b.T("garage.class"), 20.0f,
              colors::kDim, TextAlign::MiddleLeft);
  out.engineClass = &Number(b, card, "CarLevel_Label", {{0.0f, 1.0f}, {104.0f, -62.0f}, {44.0f, 34.0f}}, 28.0f,
                            colors::kPink, TextAlign::MiddleLeft);
  build::Text(b.s, card, "LevelCaption", {{1.0f, 1.0f}, {-70.0f, -62.0f}, {100.0f, 34.0f}}, b.T("garage.level"), 20.0f,
              colors::kDim, TextAlign::MiddleRight);
  out.level = &Number(b, card, "season", {{1.0f, 1.0f}, {-24.0f, -62.0f}, {44.0f, 34.0f}}, 28.0f, colors::kPink);

  build::Text(b.s, card, "ScoreCaption", {{0.0f, 1.0f}, {24.0f, -106.0f}, {140.0f, 44.0f}}, b.T("garage.score"), 22.0f,
              colors::kDim, TextAlign::MiddleLeft);
  out.score =
      &Number(b, card, "CarScore_Label", {{1.0f, 1.0f}, {-24.0f, -102.0f}, {160.0f, 50.0f}}, 40.0f, colors::kCyan);

  const struct {
    const char* name;
    const char* caption;
    // Holds the address of a field in `out`, so the loop below can fill that field with the label
    // it creates.
    UILabel** label;
  } stats[] = {{"CarPower_Label", "garage.power", &out.power},
               {"CarWeight_Label", "garage.weight", &out.weight},
               {"CarGrip_Label", "garage.grip", &out.grip},
               {"CarGear_Label", "garage.gear", &out.gear}};
  // The rows start at 166, 212, 258 and 304 below the card's top. The last one ends at 344 of the
  // card's 356, so a fifth row would need a taller card.
  float y = -166.0f;
  for (const auto& stat : stats) {
    GameObject& row = build::Widget(b.s, card, std::string(stat.name) + "Row", {{0.5f, 1.0f}, {0.0f, y}, {w, 40.0f}});
    build::Sprite(row, menusprites::kStatBarFrame, glm::vec4(1.0f, 1.0f, 1.0f, 0.18f));
    build::Text(b.s, row, "Caption", {{0.0f, 0.5f}, {16.0f, 0.0f}, {150.0f, 40.0f}}, b.T(stat.caption), 22.0f,
                colors::kWhite, TextAlign::MiddleLeft);
    *stat.label = &Number(b, row, stat.name, {{1.0f, 0.5f}, {-16.0f, 0.0f}, {120.0f, 40.0f}}, 28.0f, colors::kWhite);
    y -= 46.0f;
  }
  return card;
}

// A currency icon with the amount beside it, along the bottom of a buy button.
void PriceRow(Builder& b, GameObject& button, const char* icon, UILabel*& amount) {
  build::Sprite(build::Widget(b.s, button, "Icon", {{0.0f, 0.0f}, {28.0f, 14.0f}, {44.0f, 44.0f}}), icon);
  // `amount` is a reference to the caller's pointer, so this assignment fills a field such as
  // showroom.Price directly. The icon ends at 72 and the figure starts at 84.
  amount = &Number(b, button, "Amount", {{0.0f, 0.0f}, {84.0f, 14.0f}, {180.0f, 44.0f}}, 34.0f, colors::kWhite,
                   TextAlign::MiddleLeft);
}

std::shared_ptr<Material> Lit(const glm::vec4& colour, const std::string& texture = {}) {
  return racescene::Lit(colour, texture);
}

// Every catalogue car's model under its placeholder in "Cars", painted with its record's body
// material, on a turntable under the rig camera.
GameObject& CarRig(Builder& b, GarageScreen& out) {
  // Returns the turntable, which is the part that a drag turns, and passes the camera back through
  // `out`. Lights and camera do not hang under the turntable, so they stay still while the car
  // turns.
  Scene& s = b.s;
  const ProfileObjects& profile = *b.in.profile;
  const CarCatalogData& catalog = b.in.content->catalog;

  GameObject& rig = s.CreateObject("CarRig");
  GameObject& table = s.CreateObject("Turntable", &rig);
  // The models become children of the turntable, so they turn together with the disc.
  if (profile.models) profile.models->SetParent(&table);
  GameObject& disc = s.CreateObject("TurntableDisc", &table);
  disc.transform().localScale = glm::vec3(0.8f);  // the car's length, so the arrows sit beside it
  racescene::AddMesh(disc, "turntable", Lit(glm::vec4(1.0f), "turntable"));

  // Catalogue entries, records and placeholders are matched by index, so the loop stops at the
  // shortest list. With 10 entries, 9 records and 10 placeholders it handles 9 cars. Without a
  // catalogue object it handles none.
  const std::size_t n = std::min(catalog.cars.size(), profile.records.size());
  for (std::size_t i = 0; i < n && profile.catalogue && i < profile.catalogue->Cars.size(); ++i) {
    GameObject& model = *profile.catalogue->Cars[i];
    const CarData& data = catalog.cars[i];
    CarSpecs& record = *profile.records[i];
    // The mesh name comes from the car's id, not its index: id 7 gives "car_7", and its parts are
    // "car_7_glass", "car_7_lights" and "car_7_wheel".
    const std::string mesh = "car_" + std::to_string(data.id);
    // A material already on the record is kept, and stock paint is used only when there is none.
    // The reflection settings below are applied in both cases.
    if (!record.mymaterial) record.mymaterial = racescene::BodyMaterial(racescene::ToColor(data.StockColor));
    Material& body = *record.mymaterial;
    body.SetCubemap("_Cube", "env_sharp");
    body.SetFloat("_EnvTimer", 0.0f);
    // The models wait until first shown: a visit to the garage shows a few of them at most.
    const CarShape shape = data.shape;
    // The builder runs after this loop has moved on, so mesh name, shape and paint are captured by
    // value. The paint is the record's material as it is now: putting another material on the
    // record before the model is built would not reach the body. kModelObjects has to match what
    // the lambda creates, which is three parts and four wheels.
    s.BuildWhenFirstActive(model, kModelObjects, [&s, mesh, shape, paint = record.mymaterial](GameObject& m) {
      GameObject& bodyObject = s.CreateObject("Body", &m);
      racescene::AddMesh(bodyObject, mesh, paint);
      auto glass = racescene::BodyMaterial(glm::vec4(0.02f, 0.025f, 0.05f, 1.0f));
      glass->SetFloat("_Reflection", 0.55f);
      racescene::AddMesh(s.CreateObject("Glass", &bodyObject), mesh + "_glass", glass);
      racescene::AddMesh(s.CreateObject("Lights", &bodyObject), mesh + "_lights", racescene::Unlit("car_lights"));
      // Wheel positions come from the car's measurements. A car 1.8 wide and 4.5 long gets wheels
      // at 0.85 on either side, 1.485 to the front and 1.44 to the back. The wheel size is used as
      // the height of the wheel's centre.
      const float x = shape.width * 0.5f - 0.05f, zf = shape.length * 0.33f, zr = -shape.length * 0.32f;
      const glm::vec3 wheels[] = {
          {-x, shape.wheelSize, zf}, {x, shape.wheelSize, zf}, {-x, shape.wheelSize, zr}, {x, shape.wheelSize, zr}};
      for (const glm::vec3& w : wheels) {
        GameObject& wheel = s.CreateObject("Wheel", &m);
        wheel.transform().localPosition = w;
        racescene::AddMesh(wheel, mesh + "_wheel", Lit(glm::vec4(1.0f), "wheel"));
      }
    });
  }

  // Neon from two sides over a dim violet key light.
  GameObject& key = s.CreateObject("RigLight", &rig);
  key.transform().SetLocalEulerAngles({40.0f, 150.0f, 0.0f});
  Light& keyLight = key.AddComponent<Light>();
  keyLight.color = glm::vec4(0.75f, 0.7f, 1.0f, 1.0f);
  keyLight.intensity = 0.9f;
  const struct {
    glm::vec3 at;
    glm::vec4 colour;
  } neons[] = {{{-3.5f, 2.2f, 2.5f}, colors::kPink}, {{3.5f, 2.2f, -2.5f}, colors::kCyan}};
  for (const auto& neon : neons) {
    GameObject& o = s.CreateObject("RigNeon", &rig);
    o.transform().localPosition = neon.at;
    Light& l = o.AddComponent<Light>();
    l.type = LightType::Point;
    l.color = neon.colour;
    l.intensity = 1.4f;
    l.range = 9.0f;
  }
  GameObject* cam = b.in.rigCam;
  // A camera object from the caller is reused, and a Camera component is added only if it lacks
  // one. Position, angles and clear settings are overwritten either way.
  if (!cam) cam = &s.CreateObject("Rig_Cam");
  // The camera looks at the turntable. From (-6.4, 6.4) on the ground plane, a yaw of 135 degrees,
  // measured from +z towards +x, points at the origin about 9.05 away. Tilted down 13 degrees, the
  // view drops about 2.1 on the way and meets the centre at a height of roughly 0.4. Moving the
  // camera means working out both angles again.
  cam->transform().localPosition = {-6.4f, 2.5f, 6.4f};
  cam->transform().SetLocalEulerAngles({13.0f, 135.0f, 0.0f});
  Camera* camera = cam->GetComponent<Camera>();
  if (!camera) camera = &cam->AddComponent<Camera>();
  camera->fieldOfView = 40.0f;
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->clearColor = glm::vec4(0.05f, 0.03f, 0.14f, 1.0f);
  if (b.in.backgroundSprites) cam->AddComponent<RigBackdrop>().Backdrop = b.in.backgroundSprites;
  out.Rig_Cam = cam;
  return table;
}

}  // namespace

GarageScreen BuildGarageScreens(const GarageInputs& in) {
  GarageScreen out;
  // These four inputs are required, and without them the result comes back unfilled. The manager,
  // camera, background, pop-up and the two linked screens are optional.
  if (!in.scene || !in.content || !in.profile || !in.carsMenu) {
    Log::Error("garage: the car screens need a scene, the content, the profile objects and CarsMenu");
    return out;
  }
  Builder b{in, *in.scene, in.content->texts};
  Scene& s = b.s;
  GameObject& root = *in.carsMenu;
  const ProfileObjects& profile = *in.profile;
  MenuManager* manager = in.manager;

  const std::vector<glm::vec4> palette = build::PaletteColours(in.content->palette);

  GameObject& table = CarRig(b, out);

  // Drawn first, so every panel and button lies over it: a drag anywhere else on the car turns it.
  UIButton& drag = build::Button(s, root, "TurnTable", {{0.5f, 0.5f}, {0.0f, 10.0f}, {1280.0f, 400.0f}}, "");
  // Fully transparent: the button serves only as an area to drag on.
  drag.GetComponent<UISprite>()->color = glm::vec4(0.0f);
  CarTurntable& turntable = drag.gameObject().AddComponent<CarTurntable>();
  turntable.Target = &table;
  turntable.DragArea = &drag;
  out.turntable = &turntable;
  build::Text(s, drag.gameObject(), "DragHint", {{0.5f, 0.0f}, {0.0f, 14.0f}, {400.0f, 28.0f}}, b.T("garage.drag_hint"),
              18.0f, colors::kDim);

  // The showroom component sits on the root, not on the CarShowCaseMenu panel, so hiding that
  // panel does not deactivate it. The garage's component is on GarageMenuChild and goes inactive
  // with its panel.
  PurchaseCarMenu& showroom = root.AddComponent<PurchaseCarMenu>();
  out.showroom = &showroom;
  // One switcher on the root serves both menus as MyParent. An existing one is reused.
  MyBehaviour* switcher = root.GetComponent<MyBehaviour>();
  if (!switcher) switcher = &root.AddComponent<MyBehaviour>();
  switcher->isToDisplay = true;

  // --- shared: the car card and the buttons under the car
  garage::CarLabels labels;
  out.myCarDetails = &CarCard(b, root, labels);
  // The width is 3 * 290 + 60 = 930. Buttons centred at -320, 0 and 320 leave gaps of 30, and the
  // outer ones end at -465 and 465, exactly at the edges.
  out.MenuButtons = &build::Widget(s, root, "MenuButtons",
                                   {{0.5f, 0.0f}, {0.0f, 22.0f}, {3.0f * kButtonWidth + 60.0f, kButtonHeight}});
  GameObject& buttons = *out.MenuButtons;
  const float step = kButtonWidth + 30.0f;
  // The shared select button calls the showroom component even while the garage is open. The
  // reference captured here names a component, not a local object, so it stays valid after this
  // function returns.
  UIButton& select =
      Click(build::Button(s, buttons, "SelectCar", {{0.5f, 0.5f}, {-step, 0.0f}, {kButtonWidth, kButtonHeight}},
                          b.T("garage.select"), colors::kPink),
            [&showroom] { showroom.SelectCar(); });
  GameObject& selected = Badge(b, buttons, "SelectedCar", {{0.5f, 0.5f}, {-step, 0.0f}, {kButtonWidth, kButtonHeight}},
                               b.T("garage.selected"));
  // The click is wired further down, because its handler needs the garage component, which does
  // not exist yet.
  UIButton& customise =
      build::Button(s, buttons, "CutomizeCar", {{0.5f, 0.5f}, {0.0f, 0.0f}, {kButtonWidth, kButtonHeight}},
                    b.T("garage.customize"), colors::kViolet);
  UIButton& upgrades =
      build::Button(s, buttons, "ShowUpgradesMenu", {{0.5f, 0.5f}, {step, 0.0f}, {kButtonWidth, kButtonHeight}},
                    b.T("garage.upgrades"), colors::kViolet);
  // Without a manager the button is still shown but gets no action.
  if (manager) upgrades.onClick += [manager] { manager->ShowUpgradesMenu(); };

  // --- the garage
  out.GarageMenu = &build::Fill(s, root, "GarageMenu");
  out.GarageMenuChild = &build::Fill(s, *out.GarageMenu, "GarageMenuChild");
  GarageMenu& garage = out.GarageMenuChild->AddComponent<GarageMenu>();
  out.garage = &garage;
  auto& heading =
      *build::Text(s, *out.GarageMenuChild, "GarageHeading", {{0.5f, 1.0f}, {0.0f, -104.0f}, {700.0f, 56.0f}},
                   b.T("garage.heading"), 44.0f, colors::kPink)
           .GetComponent<UILabel>();
  heading.italic = true;
  // Placed under GarageMenuChild, so these arrows disappear with the garage. The showroom has a
  // pair of its own but also receives this object.
  out.CarChangeButtons = &build::Fill(s, *out.GarageMenuChild, "CarChangeButtons");
  Click(Arrow(b, *out.CarChangeButtons, "PrevCar.Garage", false), [&garage] { garage.PrevCar(); });
  Click(Arrow(b, *out.CarChangeButtons, "NextCar.Garage", true), [&garage] { garage.NextCar(); });

  // --- the showroom
  out.CarShowCaseMenu = &build::Fill(s, root, "CarShowCaseMenu");
  GameObject& show = *out.CarShowCaseMenu;
  auto& showHeading = *build::Text(s, show, "ShowRoomHeading", {{0.5f, 1.0f}, {0.0f, -104.0f}, {700.0f, 56.0f}},
                                   b.T("showroom.heading"), 44.0f, colors::kCyan)
                           .GetComponent<UILabel>();
  showHeading.italic = true;
  Click(Arrow(b, show, "PrevCar.ShowRoom", false), [&showroom] { showroom.PrevCar(); });
  Click(Arrow(b, show, "NextCar.ShowRoom", true), [&showroom] { showroom.NextCar(); });

  GameObject& prices =
      build::Panel(s, show, "PricePanel", {{1.0f, 0.5f}, {-kSideInset, kSideY}, {kSideWidth, kSideHeight}});
  prices.GetComponent<UISprite>()->spriteName = menusprites::kCarCard;
  out.Car_details.push_back(&prices);
  build::Text(s, prices, "PriceCaption", {{0.5f, 1.0f}, {0.0f, -14.0f}, {kSideWidth - 48.0f, 44.0f}},
              b.T("showroom.price"), 28.0f, colors::kWhite);
  const float bw = kSideWidth - 48.0f;
  // One buy button stands for a car's price: silver, or gold for a pro car.
  const auto buyButton = [&](const std::string& name, const char* icon, glm::vec4 colour,
                             UILabel*& priceLabel) -> GameObject& {
    // The silver and gold buttons both call PurchaseCar, so the click itself does not say which
    // currency is meant.
    UIButton& buy = Click(build::Button(s, prices, name, {{0.5f, 1.0f}, {0.0f, -66.0f}, {bw, 120.0f}}, "", colour),
                          [&showroom] { showroom.PurchaseCar(); });
    GameObject& o = buy.gameObject();
    build::Text(s, o, "Caption", {{0.5f, 1.0f}, {0.0f, -8.0f}, {bw, 44.0f}}, b.T("showroom.buy"), 32.0f,
                colors::kWhite);
    PriceRow(b, o, icon, priceLabel);
    return o;
  };
  // The silver button, the gold button and the owned plate share one place, 66 below the panel's
  // top, so one at most should be visible. Each call also stores its price label in the showroom.
  GameObject& silverBuy = buyButton("PurchaseCar.Silver", menusprites::kSilver, colors::kPink, showroom.Price);
  GameObject& goldBuy =
      buyButton("PurchaseCar.Gold", menusprites::kGold, glm::vec4(0.75f, 0.5f, 0.05f, 1.0f), showroom.Gold);
  build::Text(s, goldBuy, "ProTag", {{1.0f, 1.0f}, {-12.0f, -10.0f}, {80.0f, 24.0f}}, b.T("showroom.pro"), 18.0f,
              colors::kGold, TextAlign::MiddleRight);
  GameObject& owned = Badge(b, prices, "OwnedCar", {{0.5f, 1.0f}, {0.0f, -66.0f}, {bw, 120.0f}}, b.T("showroom.owned"));

  // The place above ends at 66 + 120 = 186, so starting at 206 leaves a gap of 20. This button
  // ends at 326 of the panel's 356.
  UIButton& tokens = Click(build::Button(s, prices, "PurchaseCarWithTokens",
                                         {{0.5f, 1.0f}, {0.0f, -206.0f}, {bw, 120.0f}}, "", colors::kViolet),
                           [&showroom] { showroom.PurchaseCarWithTokens(); });
  build::Text(s, tokens.gameObject(), "Caption", {{0.5f, 1.0f}, {0.0f, -8.0f}, {bw, 44.0f}}, b.T("showroom.buy_tokens"),
              28.0f, colors::kWhite);
  PriceRow(b, tokens.gameObject(), menusprites::kToken, showroom.CarTokens);

  // The garage's and showroom's customise buttons share one place: the showroom's opens paint
  // inside the car screens, the garage's hands over to the paint screen.
  customise.onClick += [&showroom, &garage, manager] {
    // The choice is made at click time from the manager's current menu. With no manager the click
    // takes the garage's path.
    if (manager && manager->currentmenuindex == MenuIndex::atShowRoom)
      showroom.ShowCustomizationMenu();
    else
      garage.CutomizeCar();
  };

  // --- the out-of-coins pop-up's message
  if (in.outOfCoinsPopUp) {
    GameObject& card =
        build::Panel(s, *in.outOfCoinsPopUp, "OutOfCoinsCard", {{0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 400.0f}});
    // Untinted, so opaque; tall enough to hold the free-reward button beneath the message.
    card.GetComponent<UISprite>()->spriteName = menusprites::kPopupFrame;
    card.GetComponent<UISprite>()->color = colors::kWhite;
    auto& title = *build::Text(s, card, "OutOfCoinsTitle", {{0.5f, 1.0f}, {0.0f, -36.0f}, {620.0f, 60.0f}},
                               b.T("garage.out_of_coins_title"), 40.0f, colors::kPink)
                       .GetComponent<UILabel>();
    title.italic = true;
    out.OutOfCoinsMessage = &build::Text(s, card, "OutOfCoinsMessage", {{0.5f, 0.5f}, {0.0f, 30.0f}, {600.0f, 130.0f}},
                                         b.T("garage.out_of_coins"), 28.0f, colors::kWhite);
  }

  // --- wiring
  {
    GarageMenu* g = &garage;
    g->MyParent = switcher;
    g->menumanager = manager;
    g->carmanager = profile.catalogue;
    g->BackgroundSprites = in.backgroundSprites;
    g->CarName_Label = labels.name;
    g->CarScore_Label = labels.score;
    g->CarPower_Label = labels.power;
    g->CarWeight_Label = labels.weight;
    g->CarGrip_Label = labels.grip;
    g->CarGear_Label = labels.gear;
    // Mind the names: CarLevel_Label shows the engine class, while the car's level goes to
    // `season`. The showroom is wired the same way below.
    g->CarLevel_Label = labels.engineClass;
    g->season = labels.level;
    g->SelectCarButton = &select.gameObject();
    g->SelectedCarButton = &selected;
    g->CustomizeCarButton = &customise.gameObject();
    g->datamanager = profile.profile;
    g->Colors = palette;
    g->CarShowCaseMenu = out.CarShowCaseMenu;
    g->MenuButtons = out.MenuButtons;
    g->myCarDetails = out.myCarDetails;
  }
  showroom.MyParent = switcher;
  showroom.menumanager = manager;
  showroom.carmanager = profile.catalogue;
  showroom.BackgroundSprites = in.backgroundSprites;
  // These are the labels the garage received too, so whichever menu writes last decides what the
  // card shows.
  showroom.CarName_Label = labels.name;
  showroom.CarScore_Label = labels.score;
  showroom.CarPower_Label = labels.power;
  showroom.CarWeight_Label = labels.weight;
  showroom.CarGrip_Label = labels.grip;
  showroom.CarGear_Label = labels.gear;
  showroom.CarLevel_Label = labels.engineClass;
  showroom.season = labels.level;
  showroom.PurchaseButton = &silverBuy;
  showroom.Pro_PurchaseButton = &goldBuy;
  showroom.OwnedButton = &owned;
  showroom.TokenPurchaseButton = &tokens.gameObject();
  showroom.SelectCarButton = &select.gameObject();
  showroom.SelectedCarButton = &selected;
  showroom.CustomizeCarButton = &customise.gameObject();
  showroom.datamanager = profile.profile;
  showroom.Colors = palette;
  showroom.CarShowCaseMenu = out.CarShowCaseMenu;
  showroom.GarageMenu = out.GarageMenu;
  showroom.MenuButtons = out.MenuButtons;
  showroom.Car_details = out.Car_details;
  showroom.myCarDetails = out.myCarDetails;
  showroom.CarChangeButtons = out.CarChangeButtons;
  // Either screen may still be null here. WireGarageScreens can be called again with the finished
  // GarageScreen once those screens exist.
  WireGarageScreens(out, in.customizationMenu, in.carUpgradesMenu);

  // Closed until the menu manager opens one of them.
  out.CarShowCaseMenu->SetActive(false);
  out.GarageMenu->SetActive(false);
  return out;
}

GarageScreen BuildGarageScreens(MenuRig& rig) {
  // When the rig has no menus root either, CarsMenu stays null and the build below logs an error
  // and returns early.
  if (!rig.CarsMenu && rig.menues) rig.CarsMenu = &build::Fill(*rig.scene, *rig.menues, "CarsMenu");
  GarageInputs in;
  in.scene = rig.scene;
  in.content = rig.content;
  in.profile = &rig.profile;
  in.manager = rig.menu;
  in.carsMenu = rig.CarsMenu;
  in.rigCam = rig.Rig_Cam;
  in.backgroundSprites = rig.background;
  in.outOfCoinsPopUp = rig.OutOfCOinsPopUp;
  // The rig has two fields for the customise screen and two for the upgrades screen, with nearly
  // the same names. The first of each pair wins and the second is used only when the first is
  // empty.
  in.customizationMenu = rig.CustomizationMenu ? rig.CustomizationMenu : rig.CarCustomizeMenu;
  in.carUpgradesMenu = rig.CarUpgradesMenu ? rig.CarUpgradesMenu : rig.CarUpgradeMenu;
  GarageScreen out = BuildGarageScreens(in);
  rig.Rig_Cam = out.Rig_Cam;
  rig.GarageMenu = out.GarageMenu;
  rig.GarageMenuChild = out.GarageMenuChild;
  rig.CarShowCaseMenu = out.CarShowCaseMenu;
  rig.MenuButtons = out.MenuButtons;
  rig.myCarDetails = out.myCarDetails;
  return out;
}

// Stores the links to the two screens in whichever menu components exist. The garage also needs
// the CarCustomizeMenu component itself, while the showroom gets only the objects.
void WireGarageScreens(GarageScreen& screen, GameObject* customizationMenu, GameObject* carUpgradesMenu) {
  if (screen.garage) {
    screen.garage->CustomizationMenu = customizationMenu;
    screen.garage->CarUpgradesMenu = carUpgradesMenu;
    // The search must include inactive objects, because BuildCustomizeScreen leaves its screen
    // hidden. With a null screen there is nothing to search, and the component pointer stays as it
    // was.
    if (customizationMenu)
      screen.garage->customizationmenu = customizationMenu->GetComponentInChildren<CarCustomizeMenu>(true);
  }
  if (screen.showroom) {
    screen.showroom->CustomizationMenu = customizationMenu;
    screen.showroom->CarUpgradesMenu = carUpgradesMenu;
  }
}

}  // namespace zr
