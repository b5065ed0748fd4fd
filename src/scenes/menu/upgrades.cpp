/*
 * Builds the car upgrade screen: a detail panel for the kind on show, a stat panel with bars, and
 * a row of kind cards between two arrows. One MyCarUpgradeMenu on the root ties it together: the
 * builders store their widgets in its fields, and clicks on the buttons and cards lead back to it.
 * Pictures, banners and stage captions are made for each kind or stage and stacked in one place,
 * so the menu has to choose which of them are active. The arrays are indexed by kind or by stage,
 * and those indexes must agree across the builders and the tuning data.
 */
#include "scenes/menu/upgrades.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/upgrades/my_car_upgrade_menu.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/scene.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
using build::Place;

constexpr int kKinds = MyCarUpgradeMenu::kKinds;
constexpr float kCardWidth = 140.0f;
constexpr float kCardHeight = 150.0f;
constexpr float kCardGap = 10.0f;
constexpr float kPanelTop = -196.0f;  // below the top bar and the title
// Shared by both upper panels. On a root 1280 wide they meet exactly in the middle: 40 + 600 = 640
// from either side.
constexpr glm::vec2 kPanelSize{600.0f, 336.0f};
constexpr glm::vec4 kCardTint{0.16f, 0.08f, 0.34f, 0.95f};

// Names the kind's objects ("MoveToUpgrade.Engine") and texts ("upgrades.kind.Engine").
constexpr std::array<const char*, kKinds> kKindNames = {"Tire",    "Nitrous", "Exhaust", "Engine",
                                                        "Gearbox", "Body",    "Turbo"};
// The kind must lie between 0 and kKinds - 1, since the lookup is unchecked. The order of the
// names also fixes which icon, card and score gain belongs to a kind, so reordering them means
// reordering those as well.
std::string KindName(int kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

// A short swell of the picture when a stage is fitted.
std::shared_ptr<AnimationClip> UpgradeClip() {
  auto clip = std::make_shared<AnimationClip>("Upgrade", 0.6f);
  // Rises from 1 to 1.25 in the first 0.2 seconds and sinks back by 0.6, the clip's full length.
  // Ending at 1 leaves the picture at its normal size, and using one curve for x and y keeps its
  // proportions.
  const AnimationCurve swell{{0.0f, 1.0f}, {0.2f, 1.25f}, {0.6f, 1.0f}};
  clip->SetCurve("", CurveTarget::Transform, "localScale.x", swell);
  clip->SetCurve("", CurveTarget::Transform, "localScale.y", swell);
  return clip;
}

// The kind on screen: picture, name and description, stage markers, price and the buy button.
void BuildDetail(Scene& s, GameObject& root, const Texts& texts, MyCarUpgradeMenu& m) {
  GameObject& panel = build::Panel(s, root, "UpgradeDetail", {{0.0f, 1.0f}, {40.0f, kPanelTop}, kPanelSize});
  for (int k = 0; k < kKinds; ++k) {
    const auto ku = static_cast<std::size_t>(k);
    const std::string kind = KindName(k);
    GameObject& picture =
        build::Widget(s, panel, "UpgradeSprite_" + kind, {{0.0f, 1.0f}, {24.0f, -24.0f}, {150.0f, 150.0f}});
    build::Sprite(picture, menusprites::kUpgradeIcons[ku]);
    auto& anim = picture.AddComponent<Animation>();
    // Off so that the swell waits for code to start it and does not run merely because a picture
    // is shown.
    anim.playAutomatically = false;
    anim.AddClip(UpgradeClip());
    m.UpgradesSprites[ku] = &picture;

    GameObject& banner =
        build::Widget(s, panel, "UpgradeBanner_" + kind, {{0.0f, 1.0f}, {196.0f, -24.0f}, {380.0f, 150.0f}});
    GameObject& name = build::Text(s, banner, "Name", {{0.0f, 1.0f}, {0.0f, 0.0f}, {380.0f, 56.0f}},
                                   texts.Get("upgrades.kind." + kind), 40.0f, colors::kWhite, TextAlign::MiddleLeft);
    name.GetComponent<UILabel>()->italic = true;
    build::Text(s, banner, "Description", {{0.0f, 1.0f}, {0.0f, -64.0f}, {380.0f, 80.0f}},
                texts.Get("upgrades.about." + kind), 22.0f, colors::kDim, TextAlign::UpperLeft);
    m.UpgradesBannerDesc[ku] = &banner;
  }

  // "STAGE 1 > STAGE 2": the stage now on the left, the next one on the right.
  for (int st = 0; st <= MyCarUpgradeMenu::kMaxStage; ++st) {
    // Stages run from 0 to kMaxStage inclusive, so there is one more caption than there are
    // upgrades to buy. Both arrays are filled for every stage, which lets each be indexed by the
    // stage number itself with no offset.
    const auto su = static_cast<std::size_t>(st);
    const std::string caption = texts.Get("upgrades.stage." + std::to_string(st));
    m.CurrentStage[su] =
        &build::Text(s, panel, "CurrentStage_" + std::to_string(st), {{0.0f, 1.0f}, {24.0f, -176.0f}, {230.0f, 50.0f}},
                     caption, 30.0f, colors::kCyan, TextAlign::MiddleLeft);
    GameObject& next =
        build::Text(s, panel, "NextStage_" + std::to_string(st), {{0.0f, 1.0f}, {320.0f, -176.0f}, {256.0f, 50.0f}},
                    caption, 30.0f, colors::kPink, TextAlign::MiddleLeft);
    // The arrow goes with the next stage, so the top stage stands alone.
    build::Text(s, next, "Arrow", {{0.0f, 0.5f}, {-64.0f, 0.0f}, {60.0f, 50.0f}}, ">", 34.0f, colors::kWhite);
    m.NextStage[su] = &next;
  }

  UIButton& buy = build::Button(s, panel, "UpgradeCar", {{1.0f, 0.0f}, {-24.0f, 24.0f}, {270.0f, 100.0f}},
                                texts.Get("upgrades.buy"), colors::kPink);
  // The handler keeps a reference to the menu component, which sits on the root above this button,
  // so the two belong to the same object tree.
  buy.onClick += [&m] { m.UpgradeCar(); };
  m.PurchaseButton = &buy.gameObject();
  // The price rides with the button, to its left: at the top stage both give way to the sign.
  build::Sprite(build::Widget(s, buy.gameObject(), "CostIcon", {{0.0f, 0.5f}, {-282.0f, 0.0f}, {56.0f, 56.0f}}),
                menusprites::kSilver);
  // Measured from the button's left edge, the icon spans -282 to -226 and the price -214 to -14.
  // That edge is 600 - 24 - 270 = 306 into the panel, so the icon starts at 24, in line with the
  // panel's other content.
  m.Cost = build::Text(s, buy.gameObject(), "Cost", {{0.0f, 0.5f}, {-214.0f, 0.0f}, {200.0f, 64.0f}}, "", 40.0f,
                       colors::kGold, TextAlign::MiddleLeft)
               .GetComponent<UILabel>();

  // Has the same anchor, offset and size as the buy button, so the two would overlap if both were
  // active.
  GameObject& max = build::Widget(s, panel, "MaxFittedSign", {{1.0f, 0.0f}, {-24.0f, 24.0f}, {270.0f, 100.0f}});
  build::Sprite(max, menusprites::kMaxSign, colors::kCyan);
  m.MaxFittedButton = &max;
}

// One row of the stat panel: caption, value now, the bar with its preview, and the change.
void BuildStatRow(Scene& s, GameObject& panel, const Texts& texts, int row, const std::string& stat,
                  GameObject*& now, GameObject*& change, GameObject*& inc, GameObject*& dec, UISprite*& bar,
                  UISprite*& preview) {
  // Rows are 58 apart. Row 3 starts at -20 - 174 = -194 and ends at -246, while the score line
  // below begins 260 from the top of the 336-high panel, so a fifth row would not fit.
  const float y = -20.0f - 58.0f * static_cast<float>(row);
  build::Text(s, panel, stat + "Caption", {{0.0f, 1.0f}, {24.0f, y}, {120.0f, 52.0f}},
              texts.Get("upgrades.stat." + stat), 22.0f, colors::kDim, TextAlign::MiddleLeft);
  now = &build::Text(s, panel, "C_" + stat + "_Label", {{0.0f, 1.0f}, {144.0f, y}, {80.0f, 52.0f}}, "0", 28.0f,
                     colors::kWhite, TextAlign::MiddleRight);
  GameObject& frame = build::Widget(s, panel, stat + "Bar", {{0.0f, 1.0f}, {240.0f, y - 14.0f}, {200.0f, 24.0f}});
  build::Sprite(frame, menusprites::kStatBarFrame, colors::kNavy);
  // Makes one bar inside the frame, inset by 3 and filling from the left, so the menu only has to
  // set how much of it is filled.
  const auto fill = [&](const char* name, glm::vec4 color) {
    UISprite& sprite = build::Sprite(build::Fill(s, frame, name, 3.0f), menusprites::kStatBarFill, color);
    sprite.fillMethod = FillMethod::Horizontal;
    sprite.fillOrigin = FillOrigin::Left;
    return &sprite;
  };
  // Created before the current bar so that it lies behind it. With fills of 0.6 for the preview
  // and 0.5 for the present value, only the strip between 0.5 and 0.6 shows past the front bar.
  preview = fill("Preview", colors::kPerfect);
  bar = fill("Now", colors::kCyan);
  // The plus and minus signs occupy the same spot, and both are created active; the menu has to
  // leave at most one showing.
  inc = &build::Text(s, panel, stat + "Inc", {{0.0f, 1.0f}, {452.0f, y}, {28.0f, 52.0f}}, "+", 30.0f, colors::kPerfect);
  dec = &build::Text(s, panel, stat + "Dec", {{0.0f, 1.0f}, {452.0f, y}, {28.0f, 52.0f}}, "-", 30.0f, colors::kLate);
  change = &build::Text(s, panel, "Upg_" + stat + "_Label", {{0.0f, 1.0f}, {480.0f, y}, {60.0f, 52.0f}}, "", 28.0f,
                        colors::kWhite, TextAlign::MiddleLeft);
}

// The row number is also the index into StatBars and PreviewBars: 0 power, 1 weight, 2 grip, 3
// gear. The labels are passed as references to the menu's own pointers, which BuildStatRow sets.
void BuildStats(Scene& s, GameObject& root, const Texts& texts, MyCarUpgradeMenu& m) {
  GameObject& panel = build::Panel(s, root, "UpgradeStats", {{1.0f, 1.0f}, {-40.0f, kPanelTop}, kPanelSize});
  BuildStatRow(s, panel, texts, 0, "Power", m.C_Power_Label, m.Upg_Power_Label, m.Power_Inc_Effect, m.Power_Dec_Effect,
               m.StatBars[0], m.PreviewBars[0]);
  BuildStatRow(s, panel, texts, 1, "Weight", m.C_Weight_Label, m.Upg_Weight_Label, m.Weight_Inc_Effect,
               m.Weight_Dec_Effect, m.StatBars[1], m.PreviewBars[1]);
  BuildStatRow(s, panel, texts, 2, "Grip", m.C_Grip_Label, m.Upg_Grip_Label, m.Grip_Inc_Effect, m.Grip_Dec_Effect,
               m.StatBars[2], m.PreviewBars[2]);
  BuildStatRow(s, panel, texts, 3, "Gear", m.C_Gear_Label, m.Upg_Gear_Label, m.Gear_Inc_Effect, m.Gear_Dec_Effect,
               m.StatBars[3], m.PreviewBars[3]);

  build::Text(s, panel, "ScoreCaption", {{0.0f, 0.0f}, {24.0f, 16.0f}, {120.0f, 60.0f}}, texts.Get("upgrades.score"),
              24.0f, colors::kDim, TextAlign::MiddleLeft);
  m.C_Car_Score_Label = build::Text(s, panel, "C_Car_Score_Label", {{0.0f, 0.0f}, {144.0f, 16.0f}, {140.0f, 60.0f}},
                                    "0", 40.0f, colors::kWhite, TextAlign::MiddleRight)
                            .GetComponent<UILabel>();
  build::Text(s, panel, "ScoreArrow", {{0.0f, 0.0f}, {296.0f, 16.0f}, {60.0f, 60.0f}}, ">", 36.0f, colors::kWhite);
  m.Upgraded_Score_Label = build::Text(s, panel, "Upgraded_Score_Label", {{0.0f, 0.0f}, {360.0f, 16.0f}, {180.0f, 60.0f}},
                                       "0", 40.0f, colors::kPink, TextAlign::MiddleLeft)
                               .GetComponent<UILabel>();
  m.Upgraded_Score_Label->italic = true;
}

// The row of kind cards along the bottom, with the previous and next arrows at its ends.
void BuildCards(Scene& s, GameObject& root, const Texts& texts, MyCarUpgradeMenu& m) {
  // There is one gap fewer than there are cards: for seven kinds, 7 * 140 + 6 * 10 = 1040.
  const float rowWidth = kKinds * kCardWidth + (kKinds - 1) * kCardGap;
  for (int k = 0; k < kKinds; ++k) {
    const auto ku = static_cast<std::size_t>(k);
    const std::string kind = KindName(k);
    // The centre of card k, measured from the middle of the screen. With seven cards the first is
    // at -520 + 70 = -450, each next one 150 further on, and the last at 450.
    const float x = -rowWidth / 2.0f + kCardWidth / 2.0f + static_cast<float>(k) * (kCardWidth + kCardGap);
    GameObject& card =
        build::Widget(s, root, "MoveToUpgrade." + kind, {{0.5f, 0.0f}, {x, 24.0f}, {kCardWidth, kCardHeight}});
    // The sprite is made a raycast target so that the whole face of the card can take a press.
    build::Sprite(card, menusprites::kCarCard, kCardTint).raycastTarget = true;
    card.AddComponent<UIButton>();
    auto& click = card.AddComponent<UpgradeOnClick>();
    click.mycarupgrademenu = &m;
    // Tells the menu which kind was pressed, so it must be the same index that the card's icon,
    // pips and price are stored under.
    click.MyIndex = k;

    m.UpgradesIcons[ku] =
        &build::Sprite(build::Widget(s, card, "Icon", {{0.5f, 1.0f}, {0.0f, -8.0f}, {64.0f, 64.0f}}),
                       menusprites::kUpgradeIcons[ku]);
    build::Text(s, card, "Name", {{0.5f, 1.0f}, {0.0f, -72.0f}, {kCardWidth - 8.0f, 26.0f}},
                texts.Get("upgrades.kind." + kind), 19.0f, colors::kWhite);
    for (int p = 0; p < MyCarUpgradeMenu::kMaxStage; ++p) {
      GameObject& pip = build::Widget(s, card, "Pip_" + std::to_string(p + 1),
                                      {{0.5f, 1.0f}, {-26.0f + 26.0f * static_cast<float>(p), -100.0f}, {18.0f, 18.0f}});
      // Pip p stands for stage p + 1; stage 0 has none. The offsets run -26, 0, 26, which is
      // centred for three pips, so a higher kMaxStage would need a new starting offset.
      m.CardPips[ku][static_cast<std::size_t>(p)] = &build::Sprite(pip, menusprites::kPipOn);
    }
    m.CardCost[ku] = build::Text(s, card, "Price", {{0.5f, 0.0f}, {0.0f, 4.0f}, {kCardWidth - 8.0f, 28.0f}}, "", 20.0f,
                                 colors::kGold)
                         .GetComponent<UILabel>();
    // Lies over the price at the foot of the card, so only one of the two should be active.
    m.CardMaxed[ku] = &build::Text(s, card, "Maxed", {{0.5f, 0.0f}, {0.0f, 4.0f}, {kCardWidth - 8.0f, 28.0f}},
                                   texts.Get("upgrades.max_short"), 20.0f, colors::kCyan);
  }

  // Half the row, a gap of 16 and half the arrow's own width of 72. For seven cards that is 520 +
  // 16 + 36 = 572, which puts the arrow's outer edge at 608.
  const float arrowX = rowWidth / 2.0f + 16.0f + 36.0f;
  UIButton& prev = build::Button(s, root, "PrevUpgrade", {{0.5f, 0.0f}, {-arrowX, 24.0f}, {72.0f, kCardHeight}}, "",
                                 colors::kViolet);
  build::Sprite(build::Widget(s, prev.gameObject(), "Arrow", {{0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}}),
                menusprites::kArrowLeft);
  prev.onClick += [&m] { m.PrevUpgrade(); };
  UIButton& next = build::Button(s, root, "NextUpgrade", {{0.5f, 0.0f}, {arrowX, 24.0f}, {72.0f, kCardHeight}}, "",
                                 colors::kViolet);
  build::Sprite(build::Widget(s, next.gameObject(), "Arrow", {{0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}}),
                menusprites::kArrowRight);
  next.onClick += [&m] { m.NextUpgrade(); };
}

}  // namespace

// Adds a new menu component and a full set of widgets on each call, so call it once per root. The
// profile's pointers, the menu manager and the pop-up are stored as they are passed, and assigning
// them later in the caller has no effect here.
UpgradeScreen BuildUpgradeScreen(Scene& s, GameObject& root, const GameContent& content,
                                 const ProfileObjects& profile, MenuManager* menumanager, GameObject* outOfCoins) {
  // Switched off before the component is added, so that the menu does not become active with its
  // fields half wired. Nothing here switches it on again; that is left to whoever opens the
  // screen.
  root.SetActive(false);
  auto& m = root.AddComponent<MyCarUpgradeMenu>();
  m.menumanager = menumanager;
  m.OutOfCOinsPopUp = outOfCoins;
  m.datamanager = profile.profile;
  m.carmanager = profile.catalogue;
  m.cars_specs = profile.records;
  // Read by position in the order of kKindNames, so gain[1] belongs to Nitrous and gain[4] to
  // Gearbox. It must hold at least seven entries.
  const auto& gain = content.tuning.upgradeScoreGain;
  m.TireUpgrade = gain[0];
  m.NitroUpgrade = gain[1];
  m.ExhaustUpgrade = gain[2];
  m.EngineUpgrade = gain[3];
  m.GearUpgrade = gain[4];
  m.BodyUpgrade = gain[5];
  m.TurboUpgrade = gain[6];
  m.SelectedColour = colors::kCyan;
  // White at 0.35 opacity fades an icon without changing its hue.
  m.UnSelectedColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.35f);
  m.Positive = colors::kPerfect;
  m.Negative = colors::kLate;
  m.FillBarColour = colors::kCyan;

  GameObject& title = build::Text(s, root, "UpgradesTitle", {{0.0f, 1.0f}, {270.0f, -150.0f}, {600.0f, 56.0f}},
                                  content.texts.Get("upgrades.title"), 42.0f, colors::kPink, TextAlign::MiddleLeft);
  title.GetComponent<UILabel>()->italic = true;
  BuildDetail(s, root, content.texts, m);
  BuildStats(s, root, content.texts, m);
  BuildCards(s, root, content.texts, m);
  return {&root, &m};
}

UpgradeScreen BuildUpgradeScreens(MenuRig& rig) {
  Scene& s = *rig.scene;
  if (!rig.CarUpgradeMenu) {
    // Prefers the menus' parent, then the canvas; with neither, the screen becomes an object of
    // its own with no parent. An existing CarUpgradeMenu shell is used as it is, and a newly made
    // one is stored in the rig.
    GameObject* parent = rig.menues ? rig.menues : rig.canvas;
    rig.CarUpgradeMenu = parent ? &build::Fill(s, *parent, "CarUpgradeMenu") : &s.CreateObject("CarUpgradeMenu");
  }
  // The menu manager and the out-of-coins pop-up are taken from the rig at this moment, so they
  // have to be set before this runs.
  return BuildUpgradeScreen(s, *rig.CarUpgradeMenu, *rig.content, rig.profile, rig.menu, rig.OutOfCOinsPopUp);
}

}  // namespace zr
