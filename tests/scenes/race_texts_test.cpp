// Every text the race scenes show comes from the texts file: building both scenes asks for no key
// the file lacks, and the captions are the file's.
#include <gtest/gtest.h>

#include <string>

#include "content/game_content.h"
#include "platform/ui/ui_label.h"
#include "profile/scene_flow.h"
#include "support/harness.h"

namespace zr::test {
namespace {

TEST(RaceTexts, BothRaceScenesFindEveryTextTheyShow) {
  const Texts& texts = GameContent::Shared().texts;
  for (const char* scene : {SceneNames::MiamiDrag, SceneNames::Runway}) {
    SCOPED_TRACE(scene);
    test::Harness h;
    h.Load(scene);
    EXPECT_FALSE(h.Logged("no text for")) << "a key the texts file lacks";
    auto caption = [&](const char* path) {
      return h.Object("RaceHUD").FindChild(path)->GetComponent<UILabel>()->text();
    };
    EXPECT_EQ(caption("ShiftButton/Caption"), texts.Get("race.shift.button"));
    EXPECT_EQ(caption("Step_2/Text"), texts.Get("tutorial.step.2"));
    EXPECT_EQ(caption("GameStats/Continue/Caption"), texts.Get("summary.continue"));
  }
}

}  // namespace
}  // namespace zr::test
