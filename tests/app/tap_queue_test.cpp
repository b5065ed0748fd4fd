#include <gtest/gtest.h>

#include "app/tap_queue.h"
#include "menus/menu_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"
#include "profile/saved_keys.h"
#include "profile/scene_flow.h"
#include "support/harness.h"

namespace zr::test {
namespace {

class QueuedTaps : public ::testing::Test {
 protected:
  Harness h;

  MenuManager& Menu() { return *h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>(); }
  void Returning() {
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
  }
  std::string Scene() { return h.engine().activeScene() ? h.engine().activeScene()->name() : ""; }
};

// "BackButton" is the garage's "BackButton.Garage" there; on the main menu it would open the quit
// pop-up over "ShowGarage", so the order shows in where the menus end up.
TEST_F(QueuedTaps, TakesEachInOrderAndSettlesThreeSecondsAfterTheLast) {
  Returning();
  h.Load(SceneNames::Garage);
  TapQueue queue({"ShowGarage", "BackButton"});
  queue.Attach(h.engine());
  ASSERT_TRUE(h.RunUntil([&] { return Menu().currentmenuindex == MenuIndex::atGarageMenu; }, 5, "the garage"));
  ASSERT_TRUE(h.RunUntil([&] { return Menu().MainMenu->activeInHierarchy(); }, 5, "back on the main menu"));
  EXPECT_FALSE(queue.Settled(h.engine()));
  h.RunFor(2.5);
  EXPECT_FALSE(queue.Settled(h.engine()));
  h.RunFor(0.6);
  EXPECT_TRUE(queue.Settled(h.engine()));
  EXPECT_FALSE(queue.failed());
  EXPECT_FALSE(Menu().QuitGamePopUp->activeInHierarchy());
  EXPECT_FALSE(Menu().GarageMenu->activeInHierarchy());
}

// On a fresh store the first-run panel covers the main menu: its buttons are not shown, so a tap
// on one waits its 30 s (held time not counted) and then fails naming only what a finger could
// press.
TEST_F(QueuedTaps, ACoveredButtonWaitsThenFailsNamingWhatIsShown) {
  h.Load(SceneNames::Garage);
  TapQueue queue({"ShowGarage"});
  queue.Attach(h.engine());
  queue.Hold(true);
  h.RunFor(40.0);
  EXPECT_FALSE(queue.failed());
  queue.Hold(false);
  h.RunFor(29.0);
  EXPECT_FALSE(queue.failed());
  EXPECT_EQ(Menu().currentmenuindex, MenuIndex::atRaceMenu);
  h.RunFor(1.1);
  ASSERT_TRUE(queue.failed());
  EXPECT_EQ(queue.failure(), "--tap ShowGarage: no such button shown within 30 s; shown: PlayTutorialRace");
  EXPECT_FALSE(queue.Settled(h.engine()));
}

TEST_F(QueuedTaps, DoNotSettleWhileARaceRuns) {
  h.Load(SceneNames::Garage);
  TapQueue queue({"PlayTutorialRace"});
  queue.Attach(h.engine());
  ASSERT_TRUE(h.RunUntil([&] { return Scene() == SceneNames::MiamiDrag; }, 10, "the tutorial race"));
  h.RunFor(5.0);
  EXPECT_EQ(Scene(), SceneNames::MiamiDrag);
  EXPECT_FALSE(queue.Settled(h.engine()));
}

TEST(TapTarget, TheExactNameFirstThenTheOneDottedName) {
  Harness h(1, false);
  std::vector<UIButton*> shown;
  h.engine().RegisterScene("Buttons", [&shown](zr::Scene& s) {
    for (const char* name : {"Buy.Car", "Buy", "Back.Garage", "Next.A", "Next.B", "Nextish", "Prev.X.Y"})
      shown.push_back(&s.CreateObject(name).AddComponent<UIButton>());
  });
  h.Load("Buttons");
  struct Case {
    const char* name;
    const char* expected;  // null: no target
  };
  const Case cases[] = {
      {"Buy", "Buy"},                 // the exact name wins over a dotted one listed before it
      {"Back", "Back.Garage"},
      {"Back.Garage", "Back.Garage"},
      {"Next", nullptr},              // two dotted: which one is unclear
      {"Nex", nullptr},               // a prefix must end at the dot
      {"Prev", "Prev.X.Y"},
      {"Prev.X", "Prev.X.Y"},
      {"Garage", nullptr},
  };
  for (const Case& c : cases) {
    UIButton* target = TapTarget(shown, c.name);
    if (!c.expected) {
      EXPECT_EQ(target, nullptr) << c.name << " -> " << target->gameObject().name();
    } else {
      ASSERT_NE(target, nullptr) << c.name;
      EXPECT_EQ(target->gameObject().name(), c.expected) << c.name;
    }
  }
}

}  // namespace
}  // namespace zr::test
