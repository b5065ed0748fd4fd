/*
 * Builds the local statistics screen as two framed columns, the player's figures on the left and
 * the season bests on the right, and then gives the value widgets to the GameData found in the
 * rig. Values start as empty text, because nothing here writes a figure. The rig's scene, content,
 * profile and menu pointers are read once during the build, so they have to be in place before the
 * call. The finished screen is left inactive.
 */
#include "scenes/menu/stats.h"

#include <array>
#include <string>

#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "profile/player/game_data.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace ms = menusprites;

constexpr float kRow = 52.0f;

// A caption on the left of a row and its value label on the right.
UILabel& Row(Scene& s, GameObject& column, const std::string& name, std::string_view caption, int row) {
  // Row 0 sits 40 below the column's top edge and row 7 at -40 - 364 = -404; being 44 high, it
  // ends at -448, still inside the 470-high frame.
  const float y = -40.0f - kRow * static_cast<float>(row);
  build::Text(s, column, name + "Caption", {{0.0f, 1.0f}, {40, y}, {250, 44}}, caption, 24.0f, colors::kDim,
              TextAlign::MiddleLeft);
  auto& value = build::Text(s, column, name, {{1.0f, 1.0f}, {-40, y}, {280, 44}}, "", 26.0f, colors::kWhite,
                            TextAlign::MiddleRight);
  return *value.GetComponent<UILabel>();
}

}  // namespace

void BuildLocalStats(MenuRig& rig) {
  Scene& s = *rig.scene;
  const Texts& t = rig.content->texts;
  if (!rig.LocalStatMenu) rig.LocalStatMenu = &build::Fill(s, *rig.menues, "LocalStatMenu");
  GameObject& root = *rig.LocalStatMenu;
  auto& title = build::Text(s, root, "Title", {{0.5f, 1.0f}, {0, -112}, {900, 70}}, t.Get("menu.stats_title"), 56.0f,
                            colors::kPink);
  title.GetComponent<UILabel>()->italic = true;

  GameObject& left = build::Widget(s, root, "Player", {{0.5f, 0.5f}, {-310, -80}, {600, 470}});
  build::Sprite(left, ms::kPopupFrame);
  GameObject& right = build::Widget(s, root, "Seasons", {{0.5f, 0.5f}, {310, -80}, {600, 470}});
  build::Sprite(right, ms::kPopupFrame);

  // May be null: the screen is then still built, but its labels are handed to nobody and stay
  // empty.
  GameData* g = rig.profile.profile;
  UILabel& best = Row(s, left, "BestTime", t.Get("menu.stats_best"), 0);
  UILabel& distance = Row(s, left, "TotalDistance", t.Get("menu.stats_distance"), 1);
  UILabel& coins = Row(s, left, "Coins", t.Get("menu.stats_coins"), 2);
  UILabel& gold = Row(s, left, "Gold", t.Get("menu.stats_gold"), 3);
  UILabel& cars = Row(s, left, "CollectedCars", t.Get("menu.stats_cars"), 4);
  UILabel& carName = Row(s, left, "C_CarName", t.Get("menu.stats_car"), 5);
  UILabel& carBest = Row(s, left, "SelectedCarBestTime", t.Get("menu.stats_car_best"), 6);
  UILabel& score = Row(s, left, "CarScore", t.Get("menu.stats_score"), 7);

  build::Text(s, right, "Heading", {{0.5f, 1.0f}, {0, -40}, {500, 44}}, t.Get("menu.stats_seasons"), 28.0f,
              colors::kCyan);
  // The heading takes the place of row 0, so the current season goes in row 1 and the five bests
  // in rows 2 to 6.
  UILabel& season = Row(s, right, "Season", t.Get("menu.stats_season"), 1);
  std::array<UILabel*, 5> seasonBest{};
  std::array<GameObject*, 5> labels{};
  std::array<GameObject*, 5> na{};
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    seasonBest[static_cast<std::size_t>(i)] = &Row(s, right, "Season_" + n + "_besttime", t.Get("menu.stats_season") + " " + n, i + 2);
    GameObject& value = seasonBest[static_cast<std::size_t>(i)]->gameObject();
    labels[static_cast<std::size_t>(i)] = &value;
    // Has to match the formula in Row, because the dash lies exactly over the value it stands in
    // for.
    const float y = -40.0f - kRow * static_cast<float>(i + 2);
    auto& dash = build::Text(s, right, "ssn_" + n + "_NA", {{1.0f, 1.0f}, {-40, y}, {280, 44}},
                             t.Get("menu.stats_na"), 30.0f, colors::kDim, TextAlign::MiddleRight);
    na[static_cast<std::size_t>(i)] = &dash;
    // Value and dash share one spot, so only one of them should be active at a time. The caption
    // is a separate object and stays visible whichever is shown.
    dash.SetActive(false);
  }

  UIButton& back = build::Button(s, root, "BackButton.LocalStats", {{0.0f, 1.0f}, {40, -118}, {160, 80}},
                                 t.Get("menu.back"), colors::kViolet);
  auto& b = back.gameObject().AddComponent<BackButtonBehaviour>();
  b.menumanager = rig.menu;
  b.indexState = IndexState::atLocalStats;

  // Each season hands over three things: the label to write to, that same label's object to switch
  // on or off, and the dash that replaces it.
  if (g) {
    g->BestTime_Label = &best;
    g->TotalDistance_Label = &distance;
    g->Coins_Label = &coins;
    g->Gold_Label = &gold;
    g->CollectedCars_label = &cars;
    g->C_CarName_Label = &carName;
    g->SelectedCarBestTime = &carBest;
    g->CarScore_Label = &score;
    g->SeasonLabel = &season;
    g->Season_1_besttime = seasonBest[0];
    g->Season_2_besttime = seasonBest[1];
    g->Season_3_besttime = seasonBest[2];
    g->Season_4_besttime = seasonBest[3];
    g->Season_5_besttime = seasonBest[4];
    g->ssn_1_Label = labels[0];
    g->ssn_2_Label = labels[1];
    g->ssn_3_Label = labels[2];
    g->ssn_4_Label = labels[3];
    g->ssn_5_Label = labels[4];
    g->ssn_1_NA = na[0];
    g->ssn_2_NA = na[1];
    g->ssn_3_NA = na[2];
    g->ssn_4_NA = na[3];
    g->ssn_5_NA = na[4];
  }
  root.SetActive(false);
}

}  // namespace zr
