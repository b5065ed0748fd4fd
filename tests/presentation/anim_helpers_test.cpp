/*
 * Checks when small scene scripts start a clip, reveal an object or hide one, by stepping a
 * headless clock and comparing elapsed times. A test builds its objects and sets their fields
 * inside a World callback, keeps pointers to them, and then advances the harness by seconds or
 * frames. When reports the time from its own call until a condition holds, so a later expectation
 * has to leave out the time that earlier steps used up. The order of the checks is therefore part
 * of the arithmetic. Two fixture structs share larger scenes between cases and fill their pointers
 * while their World is being constructed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/typewriter.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "presentation/anim_delay.h"
#include "presentation/anim_speed.h"
#include "presentation/auto_disable.h"
#include "presentation/cam_disable.h"
#include "presentation/delay_script.h"
#include "presentation/my_behaviour.h"
#include "presentation/new_anim_speed.h"
#include "presentation_rig.h"

namespace zr::test {
namespace {

using test::AnimatedPanel;
using test::World;

// Nothing is checked for null, so the object needs an Animation that has a state named "Slide".
// The reference is to the live state, so reads after a run see its current speed and enabled flag.
AnimationState& Slide(GameObject& o) { return *o.GetComponent<Animation>()->GetState("Slide"); }

// The hiding time is the delay plus the one-second clip divided by the speed: 0.5 + 1/2 = 1.0 and
// 0 + 1/0.5 = 2.0. At speed 0 the clip never reaches its end, so the panel stays even with SelfOff
// set.
TEST(AnimSpeed, PlaysAfterItsDelayAtItsSpeedAndHidesOnlyWithSelfOff) {
  struct Case {
    float delay, speed;
    bool selfOff;
    double hiddenAt;  // < 0: stays
  };
  for (const Case& c : std::vector<Case>{{0.5f, 2.0f, true, 1.0},
                                         {0.0f, 0.5f, true, 2.0},
                                         {0.25f, 1.0f, false, -1.0},
                                         {0.0f, 0.0f, true, -1.0}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << " speed " << c.speed << " selfOff " << c.selfOff);
    AnimSpeed* a = nullptr;
    GameObject* panel = nullptr;
    World w([&](Scene& s) {
      panel = &AnimatedPanel(s, "Panel");
      a = &panel->AddComponent<AnimSpeed>();
      a->Anim = "Slide";
      a->Speed = c.speed;
      a->myDelay = c.delay;
      a->SelfOff = c.selfOff;
    });
    EXPECT_AT(w.When([&] { return Slide(*panel).enabled; }), c.delay);
    EXPECT_FLOAT_EQ(Slide(*panel).speed, c.speed);
    if (c.hiddenAt >= 0) {
      // The check above already used up the delay, so the first case has 1.0 - 0.5 = 0.5 s left to
      // wait.
      EXPECT_AT(w.When([&] { return !panel->activeSelf(); }), c.hiddenAt - c.delay);
    } else {
      // Three seconds outlast the delayed one-second play of the third case (0.25 + 1.0), so a
      // panel that is still active is staying, not merely late.
      w.h.RunFor(3.0);
      EXPECT_TRUE(panel->activeSelf());
    }
  }
}

TEST(AnimSpeed, StatsSummaryAlsoPlaysTheObjectsSoundAndReactivationStartsOver) {
  GameObject* panel = nullptr;
  AudioSource* sting = nullptr;
  World w([&](Scene& s) {
    panel = &AnimatedPanel(s, "Summary");
    sting = &panel->AddComponent<AudioSource>();
    // 5000 samples at 1000 per second give five seconds of sound, so it cannot run out before the
    // checks.
    sting->clip = AudioClip::FromSamples("sting", 1000, 1, std::vector<float>(5000, 0.1f));
    AnimSpeed& a = panel->AddComponent<AnimSpeed>();
    a.Anim = "Slide";
    a.myDelay = 0.5f;
    a.StatsSummary = true;
  });
  // Hidden half-way through the wait: that wait is gone, and a new activation waits in full.
  w.h.RunFor(0.3);
  panel->SetActive(false);
  // 0.3 + 0.5 = 0.8 s is past the first activation's 0.5 s mark, so a wait that outlived the
  // hiding would be due by now.
  w.h.RunFor(0.5);
  EXPECT_FALSE(sting->isPlaying());
  panel->SetActive(true);
  // The full 0.5 s is expected, not the 0.2 s that was left when the panel was hidden.
  EXPECT_AT(w.When([&] { return sting->isPlaying(); }), 0.5);
  EXPECT_TRUE(Slide(*panel).enabled);
}

TEST(AnimSpeed, EnablingTheComponentLaterStartsThePlayIn) {
  GameObject* pivot = nullptr;
  AnimSpeed* a = nullptr;
  World w([&](Scene& s) {
    pivot = &AnimatedPanel(s, "Pivot");
    a = &pivot->AddComponent<AnimSpeed>();
    a->Anim = "Slide";
    a->myDelay = 0.2f;
    a->SetEnabled(false);  // the intro camera's pivot waits for the start sequence
  });
  // Five times the delay passes while the component is off, which shows that the wait does not run
  // until it is enabled.
  w.h.RunFor(1.0);
  EXPECT_FALSE(Slide(*pivot).enabled);
  a->SetEnabled(true);
  EXPECT_AT(w.When([&] { return Slide(*pivot).enabled; }), 0.2);
}

TEST(AnimSpeed, ReverseAnimPlaysTheClipOutFourTimesFasterAndHidesAfterAFifthOfASecond) {
  GameObject* panel = nullptr;
  World w([&](Scene& s) {
    panel = &AnimatedPanel(s, "FirstPanel");
    AnimSpeed& a = panel->AddComponent<AnimSpeed>();
    a.Anim = "Slide";
    a.Speed = 0.5f;
  });
  w.h.RunFor(3.0);  // played in, and stays: no SelfOff
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(panel->transform().localPosition.x, 10.0f);

  // The method is reached by its name in a string, so renaming it would not fail at compile time
  // here.
  panel->SendMessage("ReverseAnim");
  // Four times the forward speed, negated: 0.5 * 4 = 2. Playback starts from the clip's end, hence
  // the normalized time of 1 below.
  EXPECT_FLOAT_EQ(Slide(*panel).speed, -2.0f);
  EXPECT_FLOAT_EQ(Slide(*panel).normalizedTime(), 1.0f);
  w.h.RunFrames(6);  // 0.1 s back at speed 2 from the end: x 10 -> 8
  EXPECT_NEAR(panel->transform().localPosition.x, 8.0f, 0.01f);
  // The six frames above spent 0.1 s of the 0.2 s wait. The panel hides well before the reversed
  // clip, which needs 1/2 = 0.5 s, has finished.
  EXPECT_AT(w.When([&] { return !panel->activeSelf(); }), 0.2 - 0.1);
}

// A menu panel with a NewAnimSpeed, under a parent, and a back button elsewhere.
struct NewAnimWorld {
  GameObject* parent = nullptr;
  GameObject* panel = nullptr;
  GameObject* back = nullptr;
  NewAnimSpeed* a = nullptr;
  // Must stay the last member. Its constructor runs the scene callback that fills the pointers
  // above, and their nullptr initializers would wipe them if they ran afterwards.
  World w;

  explicit NewAnimWorld(const std::function<void(NewAnimSpeed&)>& setup)
      : w([&](Scene& s) {
          parent = &s.CreateObject("Menu");
          panel = &AnimatedPanel(s, "Panel", 1.0f, parent);
          GameObject& canvas = s.CreateObject("Canvas");
          canvas.AddComponent<UICanvas>();
          // The button hangs under Canvas and not under Menu, so hiding the panel or its parent
          // does not take the button away with it.
          back = &s.CreateObject("Back", &canvas);
          back->AddComponent<UIRect>().Place({0.0f, 1.0f}, {80.0f, -80.0f}, {100.0f, 100.0f});
          back->AddComponent<UIButton>();
          a = &panel->AddComponent<NewAnimSpeed>();
          a->Anim = "Slide";
          a->BackButton = back;
          // Runs last, so a test can override the defaults above and can already read the
          // fixture's pointers.
          setup(*a);
        }) {}
};

TEST(NewAnimSpeed, ForwardPlayHidesByRevSpeedUnlessStartSelfOff) {
  struct Case {
    bool startSelfOff;
    double hiddenAt;
  };
  for (const Case& c : std::vector<Case>{{false, 0.25 + 1.0 / 4.0 - 0.01}, {true, -1.0}}) {
    SCOPED_TRACE(c.startSelfOff);
    NewAnimWorld n([&](NewAnimSpeed& a) {
      a.Speed = 2.0f;
      a.RevSpeed = 4.0f;
      a.myDelay = 0.25f;
      a.SelfOff = true;
      a.StartSelfOff = c.startSelfOff;
    });
    EXPECT_AT(n.w.When([&] { return Slide(*n.panel).enabled; }), 0.25);
    EXPECT_FLOAT_EQ(Slide(*n.panel).speed, 2.0f);
    if (c.hiddenAt >= 0) {
      EXPECT_AT(n.w.When([&] { return !n.panel->activeSelf(); }), c.hiddenAt - 0.25);
    } else {
      n.w.h.RunFor(2.0);
      EXPECT_TRUE(n.panel->activeSelf());
    }
  }
}

TEST(NewAnimSpeed, ReverseAnimHoldsTheBackButtonOffUntilThePanelOrItsParentHides) {
  for (bool parentOff : {false, true}) {
    SCOPED_TRACE(parentOff);
    NewAnimWorld n([&](NewAnimSpeed& a) {
      a.Speed = 1.0f;
      a.RevSpeed = 2.0f;
      a.StopBackButton = true;
      a.HasParentOff = parentOff;
      // This runs while n is still being constructed. Reading n.parent works because the fixture
      // creates the parent before it calls the setup.
      a.Parent = parentOff ? n.parent : nullptr;
    });
    n.w.h.RunFor(1.5);
    n.panel->SendMessage("ReverseAnim");
    // The clip runs backwards at Speed, while the wait before hiding comes from RevSpeed: 1/2 -
    // 0.01 = 0.49 s below.
    EXPECT_FLOAT_EQ(Slide(*n.panel).speed, -1.0f);
    EXPECT_FALSE(n.w.h.Click("Back")) << "back waits for the panel to play out";

    GameObject* hides = parentOff ? n.parent : n.panel;
    EXPECT_AT(n.w.When([&] { return !hides->activeSelf(); }), 0.5 - 0.01);
    EXPECT_TRUE(n.w.h.Click("Back"));
    // Just one of the two objects is switched off. activeSelf is the object's own flag, so the
    // panel still reads as active under a hidden parent.
    EXPECT_TRUE(parentOff ? n.panel->activeSelf() : n.parent->activeSelf());
  }
}

TEST(AnimDelay, PlaysItsClipAfterTheDelayOnActivationAndOnEachAnimateNow) {
  GameObject* o = nullptr;
  AnimDelay* d = nullptr;
  World w([&](Scene& s) {
    o = &AnimatedPanel(s, "Badge");
    d = &o->AddComponent<AnimDelay>();
    d->MyAnim = "Slide";
    d->AnimAppearSpeed = 3.0f;
    d->myDelay = 0.4f;
  });
  EXPECT_AT(w.When([&] { return Slide(*o).enabled; }), 0.4);
  EXPECT_FLOAT_EQ(Slide(*o).speed, 3.0f);
  // At speed 3 the one-second clip ends after a third of a second. It has to be over here, or the
  // next check would see the first play instead of the one from AnimateNow.
  w.h.RunFor(1.0);
  ASSERT_FALSE(Slide(*o).enabled);
  d->AnimateNow();
  EXPECT_AT(w.When([&] { return Slide(*o).enabled; }), 0.4);
}

TEST(AutoDisable, HidesAfterItsDelayInGameTimeAndStartsOverOnReactivation) {
  GameObject* toast = nullptr;
  World w([&](Scene& s) {
    toast = &s.CreateObject("Toast");
    toast->AddComponent<AutoDisable>().Delay = 1.5f;
  });
  w.h.RunFor(1.0);
  w.h.time().timeScale = 0.0f;
  // 120 frames are two seconds of real stepping, far more than the 0.5 s still to wait, so a wait
  // that ignored timeScale would end here.
  w.h.RunFrames(120);
  EXPECT_TRUE(toast->activeSelf()) << "frozen time holds the wait";
  w.h.time().timeScale = 1.0f;
  EXPECT_AT(w.When([&] { return !toast->activeSelf(); }), 0.5);

  toast->SetActive(true);
  EXPECT_AT(w.When([&] { return !toast->activeSelf(); }), 1.5);
}

TEST(DelayScript, RevealsTheTextAfterTheDelayThenShowsItsObjectDelayPlusOneLater) {
  GameObject* hint = nullptr;
  GameObject* next = nullptr;
  World w([&](Scene& s) {
    next = &s.CreateObject("NextButton");
    hint = &s.CreateObject("Hint");
    UILabel& label = hint->AddComponent<UILabel>("Tap to shift");
    // The label and the typewriter start switched off, so that finding them enabled later can be
    // put down to the script.
    label.SetEnabled(false);
    hint->AddComponent<Typewriter>().SetEnabled(false);
    DelayScript& d = hint->AddComponent<DelayScript>();
    d.ShowMe = next;
    d.delay = 0.5f;
  });
  EXPECT_FALSE(next->activeSelf());
  EXPECT_AT(w.When([&] { return hint->GetComponent<UILabel>()->enabled(); }), 0.5);
  EXPECT_TRUE(hint->GetComponent<Typewriter>()->enabled());
  EXPECT_FALSE(next->activeSelf());
  // Counted from the reveal, 0.5 + 1 = 1.5 s, which is 2.0 s after activation.
  EXPECT_AT(w.When([&] { return next->activeSelf(); }), 1.5);
}

// A panel switcher with its contents, the panel it may open, and another target.
struct PanelWorld {
  GameObject* panel = nullptr;
  GameObject* contents = nullptr;
  GameObject* toDisplay = nullptr;
  GameObject* other = nullptr;
  MyBehaviour* b = nullptr;
  World w{[this](Scene& s) {
    toDisplay = &s.CreateObject("NextPanel");
    toDisplay->SetActive(false);
    other = &s.CreateObject("OtherPanel");
    other->SetActive(false);
    panel = &s.CreateObject("Panel");
    contents = &s.CreateObject("Contents", panel);
    // Hidden at build time, so the contents can be active after construction only because the
    // panel's activation showed them.
    contents->SetActive(false);
    b = &panel->AddComponent<MyBehaviour>();
    b->MyContents = contents;
    b->MyContentsToDisplay = toDisplay;
  }};
};

TEST(MyBehaviour, EachOperationHidesTheContentsAndClosesThePanelATenthOfASecondLater) {
  enum class Op { Display, DisplayWithout, DisplayObject, Disable };
  struct Case {
    Op op;
    bool nextShown, otherShown;
  };
  for (const Case& c : std::vector<Case>{{Op::Display, true, false},
                                         {Op::DisplayWithout, false, false},
                                         {Op::DisplayObject, false, true},
                                         {Op::Disable, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.op));
    PanelWorld p;
    EXPECT_TRUE(p.contents->activeSelf()) << "shown when the panel becomes active";
    p.w.h.RunFor(0.5);
    switch (c.op) {
      // The flag has to be set before the call. The next case makes the same call without it and
      // expects the next panel to stay hidden.
      case Op::Display: p.b->isToDisplay = true; p.b->DisplayContents(); break;
      case Op::DisplayWithout: p.b->DisplayContents(); break;
      case Op::DisplayObject: p.b->DisplayContents(p.other); break;
      case Op::Disable: p.b->DisableMenu(); break;
    }
    EXPECT_FALSE(p.contents->activeSelf());
    EXPECT_EQ(p.toDisplay->activeSelf(), c.nextShown);
    EXPECT_EQ(p.other->activeSelf(), c.otherShown);
    // The contents go at once but the panel lingers for 0.1 s, so this must be checked before the
    // clock moves.
    EXPECT_TRUE(p.panel->activeSelf());
    EXPECT_AT(p.w.When([&] { return !p.panel->activeSelf(); }), 0.1);

    p.panel->SetActive(true);
    EXPECT_TRUE(p.contents->activeSelf()) << "reopening shows the contents again";
  }
}

TEST(CamDisable, SwitchesItsCameraOffEachTimeItBecomesActive) {
  GameObject* cam = nullptr;
  GameObject* screen = nullptr;
  World w([&](Scene& s) {
    cam = &s.CreateObject("Menu_Cam");
    screen = &s.CreateObject("Garage");
    screen->AddComponent<CamDisable>().Cam = cam;
  });
  EXPECT_FALSE(cam->activeSelf());
  // Without switching the camera back on, the last check would pass on the state left by the first
  // activation.
  cam->SetActive(true);
  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_FALSE(cam->activeSelf());
}

}  // namespace
}  // namespace zr::test
