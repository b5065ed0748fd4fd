#include "scenes/menu/top_bar.h"

#include <string>

#include "content/texts.h"
#include "profile/player/top_bar_beahviour.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;

// Placed at an edge of the bar, a widget's position is that of its own matching edge.
constexpr float kHeight = 88.0f;
constexpr int kLevelMarkers = 5;
constexpr float kMarkerStep = 48.0f;
constexpr float kBalanceStep = 160.0f;
constexpr float kBalanceWidth = 120.0f;
constexpr float kLastBalanceRight = -140.0f;  // room at the far right for the free-reward button

// The right edge of balance `slot`, counted from the right of the bar.
float BalanceRight(int slot) { return kLastBalanceRight - kBalanceStep * static_cast<float>(slot); }

// A balance: its coin icon and, right of it, its number.
UILabel& Balance(Scene& s, GameObject& bar, const std::string& name, const char* icon, int slot, glm::vec4 color) {
  const float right = BalanceRight(slot);
  const build::Place iconPlace{{1.0f, 0.5f}, {right - kBalanceWidth - 10.0f, 0.0f}, {44.0f, 44.0f}};
  build::Sprite(build::Widget(s, bar, name + "Icon", iconPlace), icon);
  GameObject& text = build::Text(s, bar, name, {{1.0f, 0.5f}, {right, 0.0f}, {kBalanceWidth, 44.0f}}, "0", 28.0f,
                                 color, TextAlign::MiddleLeft);
  return *text.GetComponent<UILabel>();
}

}  // namespace

TopBarBeahviour& BuildTopBar(Scene& s, GameObject& parent, const Texts& texts) {
  GameObject& bar = build::Panel(s, parent, "TopBar", {{0.5f, 1.0f}, {0.0f, -kHeight / 2.0f}, {1280.0f, kHeight}});
  TopBarBeahviour& top = bar.AddComponent<TopBarBeahviour>();

  top.PlayerCarNameLabel = &build::Text(s, bar, "PlayerCarNameLabel", {{0.0f, 0.5f}, {28.0f, 14.0f}, {272.0f, 40.0f}},
                                        "", 28.0f, colors::kCyan, TextAlign::MiddleLeft);
  build::Text(s, bar, "ScoreCaption", {{0.0f, 0.5f}, {28.0f, -22.0f}, {90.0f, 28.0f}}, texts.Get("topbar.score"), 20.0f,
              colors::kDim, TextAlign::MiddleLeft);
  top.PlayerCarScoreLabel = &build::Text(s, bar, "PlayerCarScoreLabel",
                                         {{0.0f, 0.5f}, {124.0f, -22.0f}, {200.0f, 28.0f}}, "0", 24.0f, colors::kWhite,
                                         TextAlign::MiddleLeft);

  // The five levels in a row; the lit marker sits behind the player level's numeral.
  build::Text(s, bar, "LevelCaption", {{0.5f, 0.5f}, {-295.0f, 0.0f}, {70.0f, 30.0f}}, texts.Get("topbar.level"), 18.0f,
              colors::kDim);
  for (int i = 0; i < kLevelMarkers; ++i) {
    const float x = -240.0f + kMarkerStep * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    GameObject& marker = build::Widget(s, bar, "LevelMarker_" + n, {{0.5f, 0.5f}, {x, 0.0f}, {46.0f, 46.0f}});
    build::Sprite(marker, "glow", colors::kPink);
    marker.SetActive(false);
    top.levelselection.push_back(&marker);
    build::Text(s, bar, "Level_" + n, {{0.5f, 0.5f}, {x, 0.0f}, {46.0f, 40.0f}}, texts.Get("topbar.level." + n), 24.0f);
  }

  top.CoinsLabel = &Balance(s, bar, "CoinsLabel", "icon_silver", 2, colors::kWhite);
  top.GoldCoinsLabel = &Balance(s, bar, "GoldCoinsLabel", "icon_gold", 1, colors::kGold);
  top.TokensLabel = &Balance(s, bar, "TokensLabel", "icon_token", 0, colors::kCyan);

  // Hangs below the gold balance.
  GameObject& notice = build::Panel(s, bar, TopBarBeahviour::kGoldNotificationName,
                                    {{1.0f, 0.0f}, {BalanceRight(1), -38.0f}, {160.0f, 34.0f}}, colors::kViolet);
  build::Label(build::Fill(s, notice, "Caption"), texts.Get("topbar.gold_notice"), 20.0f, colors::kGold);
  notice.SetActive(false);
  top.GoldNotification = &notice;
  return top;
}

}  // namespace zr
