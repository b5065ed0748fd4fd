/*
 * Builds the race panel: a season screen on the left, and on the right a column of cards for the
 * race kinds with a shared reward strip. The builders store their widgets in the fields of
 * RaceMenuBehaviour and of the boss ladder, and the buttons call back into that behaviour.
 * Alternatives such as season pictures or portraits are stacked in one place for those components
 * to choose from. BuildRaceMenuScreens feeds the rig into BuildRaceMenu and copies the new roots
 * back, while AddGameButton also serves the race button of the main menu.
 */
#include "scenes/menu/race_menu.h"

#include <array>
#include <string>

#include "assets/menu_sprites.h"
#include "career/my_boss_specifications.h"
#include "career/oponent.h"
#include "career/oponent_lock_behaviour.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "menus/race/race_menu_behaviour.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "presentation/my_behaviour.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/menu/profile_objects.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
using build::Place;
using MyButton = GameButtonBehaviour::MyButton;

constexpr float kTopBar = 136.0f;  // the top bar's lower edge, with a gap
constexpr float kMargin = 10.0f;
// The two columns take 1220 of the area's 1240 units (1280 - 4 * 10), which leaves 20 between
// them.
constexpr float kLeftWidth = 560.0f;
constexpr float kRightWidth = 660.0f;
// 720 - 136 - 10 = 574 units, the space between the top bar and the bottom margin.
constexpr float kColumnHeight = 720.0f - kTopBar - kMargin;
// Indexed by the difficulty marker's number, 0 to 3: green, cyan, amber, red.
constexpr glm::vec4 kHurdleColors[4] = {{0.1f, 1.0f, 0.35f, 1.0f},
                                        {0.1f, 0.9f, 1.0f, 1.0f},
                                        {1.0f, 0.72f, 0.0f, 1.0f},
                                        {1.0f, 0.12f, 0.16f, 1.0f}};
constexpr std::array<const char*, 5> kNumerals = {"I", "II", "III", "IV", "V"};

// Short forms of the build helpers. T puts `racemenu.` before the key, so a text from another
// group has to be fetched through `texts`.
struct Builder {
  Scene& s;
  const Texts& texts;
  std::string T(const char* key) const { return texts.Get(std::string("racemenu.") + key); }
  UILabel* Label(GameObject& parent, std::string name, const Place& p, const std::string& text, float size,
                 glm::vec4 color = colors::kWhite, TextAlign align = TextAlign::MiddleCenter) {
    return build::Text(s, parent, std::move(name), p, text, size, color, align).GetComponent<UILabel>();
  }
  GameObject& Picture(GameObject& parent, std::string name, const Place& p, const char* sprite,
                      glm::vec4 color = colors::kWhite) {
    GameObject& o = build::Widget(s, parent, std::move(name), p);
    build::Sprite(o, sprite, color);
    return o;
  }
  template <class F>
  UIButton& Button(GameObject& parent, std::string name, const Place& p, const std::string& caption, glm::vec4 color,
                   F&& op) {
    UIButton& b = build::Button(s, parent, std::move(name), p, caption, color);
    // The operation outlives this Builder, so a lambda passed in may capture the race behaviour by
    // reference but not the Builder or a local of the build.
    b.onClick.Connect(std::forward<F>(op));
    return b;
  }
  // A glass panel with a heading across its top.
  GameObject& Card(GameObject& parent, std::string name, const std::string& heading) {
    GameObject& card = build::Fill(s, parent, std::move(name));
    // The card takes touches itself, so they do not reach what lies underneath.
    build::Sprite(card, menusprites::kPopupFrame, colors::kViolet).raycastTarget = true;
    Label(card, "Heading", {{0.5f, 1.0f}, {0.0f, -18.0f}, {600.0f, 54.0f}}, heading, 40.0f);
    return card;
  }
};

// Fills `rm` with the widgets of the left column. `screen` must already hold its racemenu and
// TopTimer, because AddGameButton copies both below.
void BuildSeasonScreen(Builder& b, GameObject& raceMenu, RaceMenuBehaviour& rm, const RaceMenuScreen& screen,
                       MenuManager* manager, const ProfileObjects& profile) {
  build::Sprite(raceMenu, menusprites::kPopupFrame, colors::kNavy).raycastTarget = true;
  b.Label(raceMenu, "Title", {{0.5f, 1.0f}, {0.0f, -14.0f}, {520.0f, 50.0f}}, b.T("title"), 40.0f, colors::kWhite);

  // Addresses of five separate fields, so that one loop can fill them: tab 0 goes to _1stSprite
  // and tab 4 to _5thSprite.
  const std::array<UISprite**, 5> tabs = {&rm._1stSprite, &rm._2ndSprite, &rm._3rdSprite, &rm._4thSprite,
                                          &rm._5thSprite};
  for (int i = 0; i < 5; ++i) {
    // The centres run -220, -110, 0, 110, 220; with a width of 100 that leaves gaps of 10.
    GameObject& tab = b.Picture(raceMenu, "SeasonTab_" + std::to_string(i + 1),
                                {{0.5f, 1.0f}, {-220.0f + 110.0f * static_cast<float>(i), -74.0f}, {100.0f, 44.0f}},
                                menusprites::kTab, colors::kPink);
    *tabs[static_cast<std::size_t>(i)] = tab.GetComponent<UISprite>();
    b.Label(tab, "Numeral", {{0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 40.0f}}, kNumerals[static_cast<std::size_t>(i)], 26.0f);
  }
  rm.HighlightedColor = colors::kCyan;
  rm.UnHighlightedColor = {0.45f, 0.3f, 0.6f, 0.8f};

  // These callbacks hold `rm` by reference. It is a component of raceMenu, the parent of the
  // buttons, so they share its lifetime.
  b.Button(raceMenu, "PrevLevel", {{0.0f, 1.0f}, {24.0f, -126.0f}, {84.0f, 84.0f}}, "<", colors::kViolet,
           [&rm] { rm.PrevLevel(); });
  b.Button(raceMenu, "NextLevel", {{1.0f, 1.0f}, {-24.0f, -126.0f}, {84.0f, 84.0f}}, ">", colors::kViolet,
           [&rm] { rm.NextLevel(); });
  rm.SeasonTag = &build::Widget(b.s, raceMenu, "SeasonTag", {{0.5f, 1.0f}, {0.0f, -140.0f}, {300.0f, 56.0f}});
  b.Label(*rm.SeasonTag, "Caption", {{0.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 56.0f}}, b.T("season"), 34.0f,
          colors::kDim, TextAlign::MiddleRight);
  rm.season = b.Label(*rm.SeasonTag, "Season", {{1.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 56.0f}}, "1", 44.0f, colors::kCyan,
                      TextAlign::MiddleLeft);

  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The five icons share one spot, and so do the five boss portraits beside them. Both arrays
    // are indexed by season, counted from 0.
    rm.SeasonsIcons[k] = &b.Picture(raceMenu, "SeasonIcon_" + std::to_string(i + 1),
                                    {{0.5f, 1.0f}, {-150.0f, -186.0f}, {116.0f, 116.0f}}, menusprites::kSeasonIcons[k]);
    // The season's picture: the character who holds its last slot.
    const MyBossSpecifications* lv = profile.levels[k];
    // A missing level gives 0, and a number outside 0 to kOponents - 1 falls back to portrait 0 as
    // well, so the lookup stays within the characters.
    const int c = lv ? static_cast<int>(lv->oponent10) : 0;
    rm.Bosses[k] = &b.Picture(raceMenu, "SeasonBoss_" + std::to_string(i + 1),
                              {{0.5f, 1.0f}, {110.0f, -182.0f}, {124.0f, 124.0f}},
                              menusprites::kPortraits[static_cast<std::size_t>(c >= 0 && c < kOponents ? c : 0)]);
  }

  // The four race kinds; the boss button is the season's own race button.
  GameObject& content = build::Widget(b.s, raceMenu, "UnlockedContent", {{0.5f, 0.0f}, {0.0f, 20.0f}, {520.0f, 250.0f}});
  // The block has two columns of 250 with 20 between. Measured from its top, the rows lie at 0 to
  // 84, 100 to 184 and, anchored to the bottom, 194 to 250. The lower left cell stays free for the
  // race menu's back button.
  rm.UnlockedContent = &content;
  const Place street{{0.0f, 1.0f}, {0.0f, 0.0f}, {250.0f, 84.0f}};
  const Place ranking{{1.0f, 1.0f}, {0.0f, 0.0f}, {250.0f, 84.0f}};
  const Place mostwanted{{1.0f, 1.0f}, {0.0f, -100.0f}, {250.0f, 84.0f}};
  UIButton& streetButton = build::Button(b.s, content, "StreetRace", street, b.T("street"), colors::kPink);
  UIButton& rankingButton = build::Button(b.s, content, "RankingRace", ranking, b.T("ranking"), colors::kPink);
  // The boss button has a parent of its own to carry the Animation, so the button and the shade
  // over it are both under the animated object.
  rm.CentreButtonParent = &build::Widget(b.s, content, "CentreButton", {{0.0f, 1.0f}, {0.0f, -100.0f}, {250.0f, 84.0f}});
  rm.CentreButtonParent->AddComponent<Animation>();
  UIButton& bossButton = build::Button(b.s, *rm.CentreButtonParent, "BossRace", {{0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 84.0f}},
                                       b.T("boss"), colors::kCyan);
  rm.Racebutton = &bossButton.gameObject();
  // Made after the boss button and in the same size, so that it covers the button while it is
  // shown.
  rm.DisabledButton = &build::Panel(b.s, *rm.CentreButtonParent, "DisabledButton", {{0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 84.0f}},
                                    colors::kShade);
  b.Label(*rm.DisabledButton, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 70.0f}}, b.T("finished"), 24.0f, colors::kGold);
  UIButton& mwButton = build::Button(b.s, content, "MostWanted", mostwanted, b.T("mostwanted"), colors::kPink);
  UIButton& boostButton = build::Button(b.s, content, "QuickBoost", {{1.0f, 0.0f}, {0.0f, 0.0f}, {250.0f, 56.0f}},
                                        b.T("quickboost"), colors::kViolet);
  // A child of the ranking button, not of the street one, and of the same size, so this is the
  // button it covers.
  rm.StreetRaceDisabled = &build::Panel(b.s, rankingButton.gameObject(), "RankingDone", {{0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 84.0f}},
                                        colors::kShade);
  b.Label(*rm.StreetRaceDisabled, "Caption", {{0.0f, 0.5f}, {80.0f, 0.0f}, {170.0f, 70.0f}}, b.T("rankingdone"), 22.0f,
          colors::kGold);
  // The five trophies share one place on that shade; the array index tells them apart.
  for (int i = 0; i < 5; ++i)
    rm.StreetRaceTrophies[static_cast<std::size_t>(i)] =
        &b.Picture(*rm.StreetRaceDisabled, "Trophy_" + std::to_string(i + 1), {{0.0f, 0.5f}, {10.0f, 0.0f}, {64.0f, 64.0f}},
                   menusprites::kTrophyFinished);

  const std::array<GameObject**, 4> locks = {&rm.Level_2_LockDescription, &rm.Level_3_LockDescription,
                                             &rm.Level_4_LockDescription, &rm.Level_5_LockDescription};
  // The first season has no lock, so the loop starts at 2. For n = 3 the text ends in 2, the
  // season before, and the panel goes to locks[1], which is Level_3_LockDescription.
  for (int n = 2; n <= 5; ++n) {
    GameObject& lock = build::Panel(b.s, raceMenu, "Level_" + std::to_string(n) + "_LockDescription",
                                    {{0.5f, 0.0f}, {0.0f, 90.0f}, {500.0f, 190.0f}}, colors::kShade);
    b.Picture(lock, "Lock", {{0.5f, 1.0f}, {0.0f, -16.0f}, {80.0f, 80.0f}}, menusprites::kLock);
    b.Label(lock, "Text", {{0.5f, 0.0f}, {0.0f, 20.0f}, {480.0f, 80.0f}},
            b.T("locked") + " " + std::to_string(n - 1), 26.0f, colors::kWhite);
    *locks[static_cast<std::size_t>(n - 2)] = &lock;
  }

  // This order sets the indices in menubuttons: street 0, boss 1, ranking 2, most wanted 3, quick
  // boost 4. menuAnimButtons below has no entry for most wanted, so there the quick boost is 3. An
  // index from one list must not be used on the other.
  const std::array<std::pair<UIButton*, MyButton>, 5> kinds = {
      std::pair{&streetButton, MyButton::StreetRace}, std::pair{&bossButton, MyButton::BossRace},
      std::pair{&rankingButton, MyButton::RankingRace}, std::pair{&mwButton, MyButton::MostWanted},
      std::pair{&boostButton, MyButton::QuickBoost}};
  for (auto& [button, kind] : kinds) {
    // The null is the main panel, which these buttons do not have because they sit inside the race
    // menu.
    rm.menubuttons.push_back(&AddGameButton(*button, kind, screen, manager, nullptr));
    // Two words on one line.
    if (GameObject* caption = button->gameObject().FindChild("Caption")) caption->GetComponent<UILabel>()->fontSize = 25.0f;
  }
  // menubuttons[3] is the quick boost whose animation a declined offer stops.
  rm.menuAnimButtons = {&streetButton.gameObject(), &bossButton.gameObject(), &rankingButton.gameObject(),
                        &boostButton.gameObject()};
  boostButton.gameObject().AddComponent<Animation>();
}

// Reward and the four difficulty markers, shared by the street, ranking and boss cards.
void BuildDifficultyStrip(Builder& b, GameObject& column, RaceMenuBehaviour& rm) {
  // Hangs on the column rather than on a card, so it keeps its place when the cards change. Its
  // lower edge at 110 clears the play buttons, which end at 18 + 88 = 106.
  GameObject& strip = build::Panel(b.s, column, "Diffi_Score_Prnt", {{0.5f, 0.0f}, {0.0f, 110.0f}, {620.0f, 64.0f}},
                                   colors::kShade);
  rm.Diffi_Score_Prnt = &strip;
  b.Label(strip, "RewardCaption", {{0.0f, 0.5f}, {20.0f, 0.0f}, {140.0f, 60.0f}}, b.T("reward"), 24.0f, colors::kDim,
          TextAlign::MiddleLeft);
  b.Picture(strip, "RewardIcon", {{0.0f, 0.5f}, {160.0f, 0.0f}, {44.0f, 44.0f}}, menusprites::kSilver);
  rm.RideScore = b.Label(strip, "RideScore", {{0.0f, 0.5f}, {214.0f, 0.0f}, {140.0f, 60.0f}}, "0", 32.0f, colors::kGold,
                         TextAlign::MiddleLeft);
  const std::array<GameObject**, 4> hurdles = {&rm._0_lvl_hurdle, &rm._1_lvl_hurdle, &rm._2_lvl_hurdle, &rm._3_lvl_hurdle};
  // The four markers lie on top of one another. `i` picks the field, the colour and the text key,
  // `hurdle0` to `hurdle3`.
  for (int i = 0; i < 4; ++i) {
    GameObject& h = build::Widget(b.s, strip, "_" + std::to_string(i) + "_lvl_hurdle",
                                  {{1.0f, 0.5f}, {-20.0f, 0.0f}, {230.0f, 56.0f}});
    build::Sprite(h, menusprites::kButton, kHurdleColors[i]);
    b.Label(h, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 50.0f}}, b.T(("hurdle" + std::to_string(i)).c_str()),
            26.0f, colors::kNavy);
    *hurdles[static_cast<std::size_t>(i)] = &h;
  }
}

// Shares the card's widgets between two owners: the rival's details go to `rm`, the stages of the
// ladder to `ladder`. The main portraits go to both.
void BuildBossCard(Builder& b, GameObject& card, RaceMenuBehaviour& rm, OponentLockBehaviour& ladder) {
  b.Label(card, "ProgressCaption", {{1.0f, 1.0f}, {-64.0f, -26.0f}, {120.0f, 40.0f}}, b.T("progress"), 20.0f,
          colors::kDim, TextAlign::MiddleRight);
  rm.CurrentProgress = b.Label(card, "CurrentProgress", {{1.0f, 1.0f}, {-24.0f, -24.0f}, {40.0f, 44.0f}}, "1", 30.0f,
                               colors::kCyan, TextAlign::MiddleRight);
  // One portrait per character, in the same place; the index is the character's number.
  for (int c = 0; c < kOponents; ++c) {
    GameObject& p = b.Picture(card, "OponentAvatar_" + std::to_string(c + 1), {{0.0f, 1.0f}, {24.0f, -84.0f}, {150.0f, 150.0f}},
                              menusprites::kPortraits[static_cast<std::size_t>(c)]);
    rm.Stage_OponentMainAvatar[static_cast<std::size_t>(c)] = &p;
  }
  // Has to follow the loop above, since it copies the pointers as they are at this moment.
  ladder.Stage_OponentMainAvatar.assign(rm.Stage_OponentMainAvatar.begin(), rm.Stage_OponentMainAvatar.end());
  rm.OponentName = b.Label(card, "OponentName", {{0.0f, 1.0f}, {194.0f, -80.0f}, {440.0f, 44.0f}}, "", 34.0f, colors::kPink,
                           TextAlign::MiddleLeft);
  // `caption` is the text key, `label` the field that receives the widget, and `name` the widget's
  // own name.
  struct Row { const char* caption; UILabel** label; const char* name; };
  const Row rows[] = {{"age", &rm.Age, "Age"}, {"profession", &rm.Profession, "Profession"},
                      {"drivestyle", &rm.DriveStyle, "DriveStyle"}, {"strength", &rm.Strength, "Strength"},
                      {"ride", &rm.RideName, "RideName"}, {"ridelevel", &rm.RideLevel, "RideLevel"}};
  // Six rows of 27 units going down from -124: the last one starts at -259 and ends at -286, just
  // above the challenge line at -294.
  float y = -124.0f;
  for (const Row& r : rows) {
    b.Label(card, std::string(r.name) + "Caption", {{0.0f, 1.0f}, {194.0f, y}, {150.0f, 27.0f}}, b.T(r.caption), 20.0f,
            colors::kDim, TextAlign::MiddleLeft);
    *r.label = b.Label(card, r.name, {{0.0f, 1.0f}, {344.0f, y}, {290.0f, 27.0f}}, "", 22.0f, colors::kWhite,
                       TextAlign::MiddleLeft);
    y -= 27.0f;
  }
  rm.ChallengeString = b.Label(card, "ChallengeString", {{0.5f, 1.0f}, {0.0f, -294.0f}, {610.0f, 44.0f}}, "", 20.0f,
                               colors::kCyan);
  // The trophies share the spot under the portrait, whose lower edge is at -84 - 150 = -234.
  for (int i = 0; i < 5; ++i)
    rm.SeasonTrophies[static_cast<std::size_t>(i)] =
        &b.Picture(card, "SeasonTrophy_" + std::to_string(i + 1), {{0.0f, 1.0f}, {24.0f, -238.0f}, {46.0f, 46.0f}},
                   menusprites::kTrophyUnlocked);

  // The ladder's first five stages: one portrait per character, and each stage's marks.
  std::array<OponentLockBehaviour::Portraits*, 5> stages = {&ladder.Stage1_Oponents, &ladder.Stage2_Oponents,
                                                            &ladder.Stage3_Oponents, &ladder.Stage4_Oponents,
                                                            &ladder.Stage5_Oponents};
  // The challenge line above ends at -294 - 44 = -338, which leaves 4 units to the ladder.
  GameObject& row = build::Widget(b.s, card, "Ladder", {{0.5f, 1.0f}, {0.0f, -342.0f}, {600.0f, 56.0f}});
  for (int j = 0; j < 5; ++j) {
    // The stage centres run from -240 to 240 in steps of 120, so the row of 600 holds five stages
    // of 56.
    GameObject& stage = build::Widget(b.s, row, "Stage_" + std::to_string(j + 1),
                                      {{0.5f, 0.5f}, {-240.0f + 120.0f * static_cast<float>(j), 0.0f}, {56.0f, 56.0f}});
    // This makes 5 * kOponents pictures, so a stage can show a different character by switching
    // objects, with no sprite to replace.
    for (int c = 0; c < kOponents; ++c)
      stages[static_cast<std::size_t>(j)]->push_back(&b.Picture(stage, "Oponent_" + std::to_string(c + 1),
                                                                {{0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f}},
                                                                menusprites::kPortraits[static_cast<std::size_t>(c)]));
    // The marks are pushed once per stage, so an index means the same stage in all three lists.
    // They follow the portraits in order to lie above them.
    ladder.Stages_Completed.push_back(&b.Picture(stage, "Completed", {{1.0f, 0.0f}, {6.0f, -6.0f}, {30.0f, 30.0f}},
                                                 menusprites::kTick));
    ladder.Stages_Lock.push_back(&b.Picture(stage, "Lock", {{0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f}}, menusprites::kLock));
    ladder.Stages_Pointer.push_back(&b.Picture(stage, "Pointer", {{0.5f, 0.0f}, {0.0f, -14.0f}, {60.0f, 8.0f}},
                                               menusprites::kPanel, colors::kCyan));
  }
  b.Button(card, "PlayBossRace", {{0.5f, 0.0f}, {0.0f, 18.0f}, {320.0f, 88.0f}}, b.T("play"), colors::kPink,
           [&rm] { rm.PlayBossRace(); });
}

// A prompt's contents on a glass card of their own, over the shell's shade.
GameObject& PromptCard(Builder& b, GameObject& popUp, bool ownPanel, glm::vec2 size) {
  (void)ownPanel;
  // `popUp` is what PromptShell returned. For a ready-made shell with contents that is the
  // contents object, so the card disappears together with it.
  GameObject& card = build::Widget(b.s, popUp, "Card", {{0.5f, 0.5f}, {0.0f, 0.0f}, size});
  // Untinted, so opaque: the sub-menu's texts underneath must not show through.
  build::Sprite(card, menusprites::kPopupFrame).raycastTarget = true;
  return card;
}

void SmallCaption(UIButton& button) {
  // The smaller font suits the narrow buttons of the upgrade prompt. A button without a Caption
  // child is left as it is.
  if (GameObject* caption = button.gameObject().FindChild("Caption")) caption->GetComponent<UILabel>()->fontSize = 26.0f;
}

// Asks for another car. The season number is the one changing part, so its label is kept in `rm`,
// while the other texts are fixed at build time.
void FillChangeCarPrompt(Builder& b, GameObject& popUp, bool ownPanel, RaceMenuBehaviour& rm) {
  GameObject& card = PromptCard(b, popUp, ownPanel, {640.0f, 360.0f});
  b.Label(card, "Heading", {{0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 50.0f}}, b.T("changecar.title"), 38.0f);
  b.Label(card, "Text", {{0.5f, 1.0f}, {0.0f, -90.0f}, {600.0f, 60.0f}}, b.T("changecar.text"), 26.0f, colors::kDim);
  rm.Season_Label = b.Label(card, "Season_Label", {{0.5f, 1.0f}, {0.0f, -150.0f}, {200.0f, 70.0f}}, "1", 60.0f, colors::kCyan);
  // Two buttons of 270 on the 640 card run from 30 to 300 and from 340 to 610.
  b.Button(card, "GoToGarage", {{0.0f, 0.0f}, {30.0f, 24.0f}, {270.0f, 84.0f}}, b.T("changecar.garage"), colors::kPink,
           [&rm] { rm.GoToGarage(); });
  // NoThanks serves both prompts. The part of the widget name after the dot tells the two buttons
  // apart.
  b.Button(card, "NoThanks.ChangeCar", {{1.0f, 0.0f}, {-30.0f, 24.0f}, {270.0f, 84.0f}}, b.T("nothanks"), colors::kViolet,
           [&rm] { rm.NoThanks(); });
}

// Nothing from this prompt is stored in `rm`: its texts are fixed, and its three buttons call
// straight into the behaviour.
void FillUpgradePrompt(Builder& b, GameObject& popUp, bool ownPanel, RaceMenuBehaviour& rm) {
  GameObject& card = PromptCard(b, popUp, ownPanel, {760.0f, 360.0f});
  b.Label(card, "Heading", {{0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 50.0f}}, b.T("upgrade.title"), 38.0f);
  b.Label(card, "Text", {{0.5f, 1.0f}, {0.0f, -90.0f}, {700.0f, 90.0f}}, b.T("upgrade.text"), 26.0f, colors::kDim);
  // Three buttons of 228 on the 760 card run from 24 to 252, 266 to 494 and 508 to 736, with gaps
  // of 14.
  SmallCaption(b.Button(card, "UpgradeCar", {{0.0f, 0.0f}, {24.0f, 24.0f}, {228.0f, 84.0f}}, b.T("upgrade.upgrade"),
                        colors::kCyan, [&rm] { rm.UpgradeCar(); }));
  SmallCaption(b.Button(card, "RaceAnyway", {{0.5f, 0.0f}, {0.0f, 24.0f}, {228.0f, 84.0f}}, b.T("upgrade.anyway"),
                        colors::kPink, [&rm] { rm.RaceAnyway(); }));
  SmallCaption(b.Button(card, "NoThanks.Upgrade", {{1.0f, 0.0f}, {-24.0f, 24.0f}, {228.0f, 84.0f}}, b.T("nothanks"),
                        colors::kViolet, [&rm] { rm.NoThanks(); }));
}

// A screen's own back button, where that screen leaves room for it.
void AddBackButton(Builder& b, GameObject& screen, const char* name, const Place& p, IndexState state,
                   MenuManager* manager, GameObject* topTimer) {
  // Read from `texts` directly, because T would look for `racemenu.menu.back`.
  UIButton& button = build::Button(b.s, screen, std::string("BackButton.") + name, p, b.texts.Get("menu.back"),
                                   colors::kViolet);
  if (GameObject* caption = button.gameObject().FindChild("Caption")) caption->GetComponent<UILabel>()->fontSize = 24.0f;
  BackButtonBehaviour& back = button.gameObject().AddComponent<BackButtonBehaviour>();
  back.menumanager = manager;
  // The state names the screen this button leaves, so it has to match the screen it is placed on.
  back.indexState = state;
  back.TopTimer = topTimer;
}

// Where a prompt's card goes: the shell's contents (which its panel switcher hides on close).
GameObject& PromptShell(Builder& b, GameObject* shell, GameObject* parent, const char* name) {
  // With a shell given, its Contents child is used, or the shell itself if it has no such child.
  // The shade belongs to the shell, so none is added here.
  if (shell) {
    GameObject* contents = shell->FindChild("Contents");
    return contents ? *contents : *shell;
  }
  // Without a shell one is made under `parent`, which must then not be null. It has a shade,
  // starts hidden and gets no close button.
  GameObject& o = build::Fill(b.s, *parent, name);
  build::Sprite(o, menusprites::kPanel, colors::kShade).raycastTarget = true;
  o.SetActive(false);
  return o;
}

}  // namespace

// The pointers are copied at the call, so `screen` must be filled first, and later changes to it
// do not reach the button. `mainPanel` is the main menu for that menu's race button and null for
// the buttons inside the race menu.
GameButtonBehaviour& AddGameButton(UIButton& button, MyButton kind, const RaceMenuScreen& screen, MenuManager* manager,
                                   GameObject* mainPanel) {
  GameButtonBehaviour& g = button.gameObject().AddComponent<GameButtonBehaviour>();
  g.mybutton = kind;
  g.menumanager = manager;
  g.racemenu = screen.racemenu;
  g.TopTimer = screen.TopTimer;
  g.MyRtPrnt_MainMen = mainPanel;
  return g;
}

// Makes the roots first, then the behaviour, then the contents, and hides the panels last.
// `scene`, `content` and `profile` must be set. `parent` is needed when no menuRace is given, and
// popUpParent when one of the prompt shells is missing.
RaceMenuScreen BuildRaceMenu(const RaceMenuInputs& in) {
  Scene& s = *in.scene;
  Builder b{s, in.content->texts};
  const ProfileObjects& profile = *in.profile;
  RaceMenuScreen screen;

  // No backdrop of its own: the menus' backdrop and the top bar stay in view.
  GameObject& menuRace = in.menuRace ? *in.menuRace : build::Fill(s, *in.parent, "MenuRace");
  screen.MenuRace = &menuRace;
  GameObject& area = build::Fill(s, menuRace, "Area");
  // Anchored at the bottom centre and lifted by 10, so the area reaches from 10 to 584 of the 720
  // units and leaves the upper 136 to the top bar.
  area.GetComponent<UIRect>()->Place({0.5f, 0.0f}, {0.0f, kMargin}, {1280.0f - 4.0f * kMargin, kColumnHeight});

  GameObject& raceMenu = build::Widget(s, area, "RaceMenu", {{0.0f, 0.0f}, {0.0f, 0.0f}, {kLeftWidth, kColumnHeight}});
  screen.RaceMenu = &raceMenu;
  GameObject& column = build::Widget(s, area, "RaceCards", {{1.0f, 0.0f}, {0.0f, 0.0f}, {kRightWidth, kColumnHeight}});
  // The street, ranking, most-wanted and criminal cards share this parent. The boss card is its
  // sibling in the column, so hiding RaceSubMenu does not hide the boss card.
  screen.RaceSubMenu = &build::Fill(s, column, "RaceSubMenu");
  screen.StreetRaceMenu = &b.Card(*screen.RaceSubMenu, "StreetRaceMenu", b.T("street"));
  screen.RankingMenu = &b.Card(*screen.RaceSubMenu, "RankingMenu", b.T("ranking"));
  screen.MostwantedMenu = &b.Card(*screen.RaceSubMenu, "MostwantedMenu", b.T("mostwanted"));
  screen.CriminalMenu = &b.Card(*screen.RaceSubMenu, "CriminalMenu", b.T("criminal"));
  screen.BossRaceMenu = &b.Card(column, "BossRaceMenu", b.T("boss"));
  // An empty widget at the top bar's lower edge. It is made before the buttons because they copy
  // the pointer to it.
  screen.TopTimer = &build::Widget(s, menuRace, "TopTimer", {{0.5f, 1.0f}, {0.0f, -kTopBar}, {10.0f, 10.0f}});

  // The behaviour sits on the left column, which is also its RaceMenu, and not on the panel's
  // root. From here on `screen` is complete enough for BuildSeasonScreen.
  RaceMenuBehaviour& rm = raceMenu.AddComponent<RaceMenuBehaviour>();
  screen.racemenu = &rm;
  rm.datamanager = profile.profile;
  rm.menumanager = in.manager;
  rm.carsmanager = profile.catalogue;
  rm.Levels = profile.levels;
  rm.RaceMenu = &raceMenu;
  rm.BossBattleMenu = screen.BossRaceMenu;
  rm.MostWantedMenu = screen.MostwantedMenu;
  rm.CriminalMenu = screen.CriminalMenu;
  rm.RankingRaceMenu = screen.RankingMenu;
  rm.StreetRaceMenu = screen.StreetRaceMenu;

  // Needs the TopTimer and the racemenu set above: the five race-kind buttons take them from
  // `screen` while they are built.
  BuildSeasonScreen(b, raceMenu, rm, screen, in.manager, profile);

  // Street and ranking cards: what the race is, the ranking left, and the play button.
  b.Label(*screen.StreetRaceMenu, "About", {{0.5f, 1.0f}, {0.0f, -100.0f}, {600.0f, 80.0f}}, b.T("street.about"), 26.0f,
          colors::kDim);
  b.Label(*screen.StreetRaceMenu, "RankCaption", {{0.5f, 1.0f}, {-100.0f, -200.0f}, {260.0f, 50.0f}}, b.T("rank"), 26.0f,
          colors::kDim, TextAlign::MiddleRight);
  rm.StreetRaceRank = b.Label(*screen.StreetRaceMenu, "StreetRaceRank", {{0.5f, 1.0f}, {110.0f, -200.0f}, {140.0f, 50.0f}},
                              "24", 40.0f, colors::kCyan, TextAlign::MiddleLeft);
  b.Button(*screen.StreetRaceMenu, "PlayStreetRace", {{0.5f, 0.0f}, {0.0f, 18.0f}, {320.0f, 88.0f}}, b.T("play"),
           colors::kPink, [&rm] { rm.PlayStreetRace(); });
  b.Label(*screen.RankingMenu, "About", {{0.5f, 1.0f}, {0.0f, -100.0f}, {600.0f, 80.0f}}, b.T("ranking.about"), 26.0f,
          colors::kDim);
  b.Button(*screen.RankingMenu, "PlayRankingRace", {{0.5f, 0.0f}, {0.0f, 18.0f}, {320.0f, 88.0f}}, b.T("play"),
           colors::kPink, [&rm] { rm.PlayRankingRace(); });

  // Lives on the boss card, and `rm` gets a pointer to it. Its lists of portraits and marks are
  // filled by BuildBossCard just below.
  OponentLockBehaviour& ladder = screen.BossRaceMenu->AddComponent<OponentLockBehaviour>();
  screen.ladder = &ladder;
  rm.ladder = &ladder;
  ladder.OponentsLevelSpecification = profile.levels;
  BuildBossCard(b, *screen.BossRaceMenu, rm, ladder);
  // Follows the cards, so that the strip lies over whichever card is shown.
  BuildDifficultyStrip(b, column, rm);

  // When PromptShell has to make a pop-up itself, the new object is not reported in `screen`, so
  // the caller cannot reach it through the result.
  FillChangeCarPrompt(b, PromptShell(b, in.changeCarPopUp, in.popUpParent, "ChangeCarPopUp"), !in.changeCarPopUp, rm);
  FillUpgradePrompt(b, PromptShell(b, in.upgradeReqPopUp, in.popUpParent, "UpgradeReqPopUp"), !in.upgradeReqPopUp, rm);

  const Place corner{{0.0f, 1.0f}, {16.0f, -16.0f}, {124.0f, 56.0f}};
  // Fills the free cell under the boss button: 20 to 270 across and 20 to 76 up, level with the
  // quick boost, while the boss button starts at 86. It is the one back button here that is given
  // the TopTimer.
  AddBackButton(b, raceMenu, "RaceMenu", {{0.0f, 0.0f}, {20.0f, 20.0f}, {250.0f, 56.0f}}, IndexState::atRaceMenu,
                in.manager, screen.TopTimer);
  // The cards have room in their upper left corner, so these share one place. BuildBackButtons
  // later finds the buttons and adds no second one.
  AddBackButton(b, *screen.BossRaceMenu, "BossRace", corner, IndexState::atBossRaceMenu, in.manager, nullptr);
  AddBackButton(b, *screen.StreetRaceMenu, "StreetRace", corner, IndexState::atStreetRaceMenu, in.manager, nullptr);
  AddBackButton(b, *screen.RankingMenu, "RankingRace", corner, IndexState::atRankingRaceMenu, in.manager, nullptr);
  AddBackButton(b, *screen.MostwantedMenu, "MostWanted", corner, IndexState::atMostWantedMenu, in.manager, nullptr);
  AddBackButton(b, *screen.CriminalMenu, "Criminal", corner, IndexState::atCriminalMenu, in.manager, nullptr);

  // A panel passed in may already carry a MyBehaviour. It is reused, so that there are not two
  // with different contents.
  MyBehaviour* panel = menuRace.GetComponent<MyBehaviour>();
  if (!panel) panel = &menuRace.AddComponent<MyBehaviour>();
  // The contents are the left column, not the whole area with the cards.
  panel->MyContents = &raceMenu;

  // The street card is not in this list and stays active, so it is the card the sub-menu starts
  // with.
  for (GameObject* o : {screen.RankingMenu, screen.MostwantedMenu, screen.CriminalMenu, screen.BossRaceMenu})
    o->SetActive(false);
  menuRace.SetActive(false);
  return screen;
}

// Adapts the shared rig to the builder's own inputs and stores the result back. rig.MenuRace may
// be null, in which case a new panel is made under `Menues`.
RaceMenuScreen BuildRaceMenuScreens(MenuRig& rig) {
  RaceMenuInputs in;
  in.scene = rig.scene;
  in.content = rig.content;
  in.profile = &rig.profile;
  in.manager = rig.menu;
  in.parent = rig.menues;
  // BuildPopUpShells must have run. With null here the builder makes its own pop-ups, and since
  // nothing below stores them, the rig and the manager would keep null pointers.
  in.changeCarPopUp = rig.ChangeCarPopUp;
  in.upgradeReqPopUp = rig.UpgradeReqPopUp;
  in.popUpParent = rig.popUps;
  in.menuRace = rig.MenuRace;
  RaceMenuScreen screen = BuildRaceMenu(in);
  // BuildMostWantedScreens looks for its two cards in the rig, and WireManager later copies these
  // roots to the manager, so a root missed here is missing there too.
  rig.MenuRace = screen.MenuRace;
  rig.RaceMenu = screen.RaceMenu;
  rig.RaceSubMenu = screen.RaceSubMenu;
  rig.BossRaceMenu = screen.BossRaceMenu;
  rig.StreetRaceMenu = screen.StreetRaceMenu;
  rig.RankingMenu = screen.RankingMenu;
  rig.MostwantedMenu = screen.MostwantedMenu;
  rig.CriminalMenu = screen.CriminalMenu;
  return screen;
}

}  // namespace zr
