// The recorder's engine hooks go with it: races come and go on one engine for a whole session.
#include <gtest/gtest.h>

#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "race/analysis/race_recorder.h"
#include "support/harness.h"

namespace zr {
namespace {

TEST(RaceRecorderHooks, AThousandRecordedRacesLeaveTheHookCountWhereItWas) {
  test::Harness h(7);
  h.prefs().SetInt("isTutorial", 1);
  RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", true);
  ASSERT_TRUE(launch.ok) << launch.error;
  h.Load(launch.scene);
  h.RunFrames(2);
  ASSERT_NE(h.engine().FindObjectOfType<analysis::RaceRecorder>(), nullptr) << "the race scene records itself";
  const size_t count = h.engine().hookCount();
  // Whole race scenes, each with its recorder...
  for (int i = 0; i < 20; ++i) {
    h.Load(launch.scene);
    h.RunFrames(2);
  }
  EXPECT_EQ(h.engine().hookCount(), count);
  // ...and a thousand recorders more, each woken, run and destroyed.
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = h.engine().activeScene()->Spawn("Extra", [](GameObject& g) {
      g.AddComponent<analysis::RaceRecorder>();
    });
    h.RunFrames(1);
    h.engine().Destroy(o);
    h.RunFrames(1);
  }
  EXPECT_EQ(h.engine().hookCount(), count);
}

}  // namespace
}  // namespace zr
