// `--race mostwanted` on the autoplay driver: from a fresh store it chases the day's first
// criminal through the race menu's criminal view; with none open it stops with exit code 3 and
// says when the next one opens, or that the file is done.
#include <gtest/gtest.h>

#include <string>

#include "app/autoplay.h"
#include "platform/clock/stored_moment.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "support/harness.h"

namespace zr::test {
namespace {

struct MostWantedRace : ::testing::Test {
  Harness h{7};
  int drivers = 0;

  Autoplay& Chase() {
    Autoplay* driver = nullptr;
    h.engine().persistentScene().Spawn("Autoplay" + std::to_string(drivers++), [&](GameObject& g) {
      driver = &g.AddComponent<Autoplay>();
      driver->menuRace = "mostwanted";
      driver->seed = 11;
    });
    EXPECT_TRUE(h.RunUntil([&] { return driver->finished(); }, 120.0, "the chase"));
    return *driver;
  }
};

TEST_F(MostWantedRace, ChasesTheOpenCriminalAndThenSaysWhenTheNextOpens) {
  h.SetNow(2027, 3, 5, 14, 0, 0);
  h.Load(SceneNames::Garage);
  Autoplay& first = Chase();
  ASSERT_FALSE(first.failed()) << first.failure();
  ASSERT_EQ(first.reports().size(), 2u);  // the tutorial on the way
  EXPECT_EQ(first.reports()[1].raceType, RaceTypes::MostWanted);
  EXPECT_TRUE(first.reports()[1].won);
  EXPECT_EQ(h.prefs().GetInt(keys::CriminalBusted(1)), 1);
  EXPECT_EQ(h.prefs().GetInt(keys::CurrentCriminalId), 2);
  const auto bust = FromStoredMoment(h.prefs().GetString(keys::CriminalBustedTime(1)));
  ASSERT_TRUE(bust);

  Autoplay& waiting = Chase();
  EXPECT_EQ(waiting.exitCode(), 3);
  EXPECT_NE(waiting.failure().find("criminal 2 opens at " + bust->AddHours(3).ToString()), std::string::npos)
      << waiting.failure();
  EXPECT_TRUE(waiting.reports().empty());

  // Every criminal of the day busted.
  for (int n = 2; n <= 3; ++n) h.prefs().SetInt(keys::CriminalBusted(n), 1);
  h.prefs().SetInt(keys::CurrentCriminalId, 4);
  h.Load(SceneNames::Garage);
  Autoplay& done = Chase();
  EXPECT_EQ(done.exitCode(), 3);
  EXPECT_NE(done.failure().find("the file of 2027-03-05 is done until the next date"), std::string::npos)
      << done.failure();
}

}  // namespace
}  // namespace zr::test
