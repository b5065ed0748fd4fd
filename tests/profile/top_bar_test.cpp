/*
 * Checks the menu's top bar: the gold notice, the level markers, and the current car's name and
 * score. Saved values are set before Load() to test the first display; later changes go through
 * the bar's activation, the profile or the car objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/profile_world.h"
#include "profile/saved_keys.h"

namespace zr::test {
namespace {

using test::ProfileWorld;

bool Lit(ProfileWorld& w, int level) { return w.h.Object("LevelMarker_" + std::to_string(level)).activeSelf(); }

TEST(TopBar, ShowsTheGoldNoticeFromTheFifthCountedQuitEachTimeItBecomesActive) {
  struct Case {
    int gameCount;  // 0: none stored
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{0, false}, {4, false}, {5, true}, {9, true}}) {
    SCOPED_TRACE(c.gameCount);
    ProfileWorld w;
    if (c.gameCount) w.prefs().SetInt(keys::GameCount, c.gameCount);
    w.Load();
    EXPECT_EQ(w.h.Object("GoldNotification").activeSelf(), c.shown);
    // With nothing stored, loading leaves a count of 1; an existing count is unchanged.
    EXPECT_EQ(w.prefs().GetInt(keys::GameCount), c.gameCount ? c.gameCount : 1);
  }
  ProfileWorld w;
  w.Load();
  GameObject& bar = w.top().gameObject();
  // Loaded with a count of 1, the bar hid the notice. Only reactivating it can pick up the 5.
  bar.SetActive(false);
  w.prefs().SetInt(keys::GameCount, 5);
  bar.SetActive(true);
  EXPECT_TRUE(w.h.Object("GoldNotification").activeSelf());
}

TEST(TopBar, LightsTheMarkerOfThePlayerLevelAndSkipsALevelWithoutOne) {
  for (int level : {1, 3, 5, 7, 0}) {
    SCOPED_TRACE(level);
    ProfileWorld w;
    w.prefs().SetInt(keys::CurrentLevel, level);
    w.Load();
    w.profile().IncCoin(1);  // another refresh of the bar
    for (int marker = 1; marker <= 5; ++marker) EXPECT_EQ(Lit(w, marker), marker == level) << "marker " << marker;
    // Level 7 is looked up on both refreshes yet reported once; level 0 reports nothing.
    EXPECT_EQ(w.h.problems().size(), level == 7 ? 1u : 0u) << "a missing marker is reported once";
  }
}

TEST(TopBar, FollowsTheCurrentCarWhenTheCatalogueChangesIt) {
  ProfileWorld w;
  w.Load();
  w.top().gameObject().SetActive(false);
  w.cars().UpdateCar(3);
  EXPECT_EQ(w.Shown("PlayerCarNameLabel"), w.data(3).myName) << "a hidden bar follows too";
  EXPECT_EQ(w.Shown("PlayerCarScoreLabel"), std::to_string(w.data(3).C_Car_Score));
  w.car(3).UpGrade_Car(15);
  EXPECT_EQ(w.Shown("PlayerCarScoreLabel"), std::to_string(w.data(3).C_Car_Score + 15));
}

}  // namespace
}  // namespace zr::test
