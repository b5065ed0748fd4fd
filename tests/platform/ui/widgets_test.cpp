/*
 * Tests label text, timed text reveal, sprite fill and animated properties by reading the widgets'
 * state back. A Typewriter reveals its label by changing the number of visible characters, where
 * -1 means no limit, and it starts over when the label's text changes. Values that an animation
 * may drive go through the Animatable interface by property name, and a name the widget lacks is
 * refused.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/animatable.h"
#include "platform/ui/typewriter.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "ui_world.h"

namespace zr::test {
namespace {

using test::UiWorld;

TEST(UILabel, TurnsDirtyOnlyWhenTheShownTextChanges) {
  UILabel label("00:12:03");
  EXPECT_TRUE(label.dirty()) << "a new label has never been drawn";
  label.ClearDirty();
  const uint64_t revision = label.textRevision();

  // Setting the same text again must cost nothing: no redraw flag and no new revision.
  label.SetText("00:12:03");
  EXPECT_FALSE(label.dirty());
  EXPECT_EQ(label.textRevision(), revision);

  label.SetText("00:12:04");
  EXPECT_TRUE(label.dirty());
  EXPECT_EQ(label.textRevision(), revision + 1);

  label.ClearDirty();
  // Changing how much is shown also needs a redraw; asking for the same count again does not.
  label.SetVisibleCharacters(3);
  EXPECT_TRUE(label.dirty());
  label.ClearDirty();
  label.SetVisibleCharacters(3);
  EXPECT_FALSE(label.dirty());
}

TEST(UILabel, CountsAndCutsWholeCharactersNotBytes) {
  UILabel label("Shift → GO");  // the arrow is three bytes
  // Ten characters in twelve bytes; a cut after 7 bytes would end inside the arrow.
  EXPECT_EQ(label.characterCount(), 10);
  label.SetVisibleCharacters(7);
  EXPECT_EQ(label.visibleText(), "Shift →");
  label.SetVisibleCharacters(6);
  EXPECT_EQ(label.visibleText(), "Shift ");
  label.SetVisibleCharacters(-1);
  EXPECT_EQ(label.visibleText(), "Shift → GO");
}

struct Tutorial : UiWorld {
  Tutorial() {
    Spawn("Hint", canvas, [&](GameObject& o) {
      label = &o.AddComponent<UILabel>("Hello, world");  // 12 characters
      writer = &o.AddComponent<Typewriter>();
      writer->charactersPerSecond = 10.0f;
    });
    writer->onFinished += [this] { ++finished; };
  }
  UILabel* label = nullptr;
  Typewriter* writer = nullptr;
  int finished = 0;
};

TEST(Typewriter, RevealsCharactersPerSecondThenReportsFinishedOnce) {
  Tutorial t;
  // Parts of a character are dropped: 0.25 seconds at 10 per second is 2.5, which shows 2. All 12
  // are out at 1.2 seconds, and the step to 3.0 shows that finishing is not reported again.
  const struct {
    double until;
    const char* shown;
    bool revealing;
  } steps[] = {
      {0.0, "", true}, {0.25, "He", true}, {0.5, "Hello", true}, {1.0, "Hello, wor", true},
      {1.2, "Hello, world", false}, {3.0, "Hello, world", false},
  };
  double now = 0.0;
  for (const auto& s : steps) {
    t.engine.RunFor(s.until - now);
    now = s.until;
    EXPECT_EQ(t.label->visibleText(), s.shown) << s.until;
    EXPECT_EQ(t.writer->isRevealing(), s.revealing) << s.until;
  }
  EXPECT_EQ(t.finished, 1);
  // Once done, the limit is lifted rather than left at 12.
  EXPECT_EQ(t.label->visibleCharacters(), -1);
}

TEST(Typewriter, FinishShowsEverythingAtOnce) {
  Tutorial t;
  t.engine.RunFor(0.3);
  t.writer->Finish();
  EXPECT_EQ(t.label->visibleText(), "Hello, world");
  EXPECT_FALSE(t.writer->isRevealing());
  t.writer->Finish();
  t.engine.RunFor(2.0);
  EXPECT_EQ(t.finished, 1);
}

TEST(Typewriter, TypesOnScaledTimeUnlessToldOtherwise) {
  for (bool unscaled : {false, true}) {
    Tutorial t;
    t.writer->unscaledTime = unscaled;
    // RunFor goes by unscaled time, so frames still pass with the game frozen.
    t.engine.time().timeScale = 0.0f;
    t.engine.RunFor(0.5);
    EXPECT_EQ(t.label->visibleText(), unscaled ? "Hello" : "") << unscaled;
  }
}

TEST(Typewriter, RestartsWhenTheTextChanges) {
  Tutorial t;
  t.engine.RunFor(0.5);
  t.writer->Play("Hello, world");  // the same text: carries on
  t.engine.RunFor(0.2);
  EXPECT_EQ(t.label->visibleText(), "Hello, ");

  t.writer->Play("Tap to shift");
  EXPECT_EQ(t.label->visibleText(), "");
  t.engine.RunFor(0.3);
  EXPECT_EQ(t.label->visibleText(), "Tap");

  t.label->SetText("Hold the pedal");  // set by someone else
  t.engine.RunFor(0.4);
  // Three letters after 0.4 seconds, not four: the typewriter notices the new text only while
  // running, so part of that time passes before it starts over.
  EXPECT_EQ(t.label->visibleText(), "Hol");
  EXPECT_EQ(t.finished, 0);
}

TEST(UISprite, FillAmountIsAnimatableAndClamped) {
  UISprite dial("rev_dial");
  dial.fillMethod = FillMethod::Radial360;
  Animatable& animated = dial;
  const struct {
    float set;
    float got;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
  // Values out of range are accepted and clamped to 0 to 1, so the setter returns true and the
  // getter gives the clamped value.
  for (const auto& c : cases) {
    EXPECT_TRUE(animated.SetAnimatedValue("fillAmount", c.set));
    EXPECT_FLOAT_EQ(dial.fillAmount(), c.got) << c.set;
    EXPECT_FLOAT_EQ(animated.GetAnimatedValue("fillAmount").value(), c.got) << c.set;
  }
  EXPECT_FALSE(animated.SetAnimatedValue("fieldOfView", 1.0f));
  EXPECT_FALSE(animated.GetAnimatedValue("fieldOfView").has_value());
}

TEST(UISprite, FillCoversTheRightPartOfTheRect) {
  // uv has y going up. A quarter fill clockwise from the top covers the top-right quarter; the
  // other way round it covers the top left.
  const glm::vec2 topRight{0.75f, 0.75f}, topLeft{0.25f, 0.75f}, bottomRight{0.75f, 0.25f};
  const struct {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    glm::vec2 uv;
    bool filled;
  } cases[] = {
      {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, topRight, true},
      {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, topLeft, false},
      {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, bottomRight, false},
      {FillMethod::Radial360, FillOrigin::Top, false, 0.25f, topLeft, true},
      {FillMethod::Radial360, FillOrigin::Top, false, 0.25f, topRight, false},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, topLeft, true},    // bottom, up the left
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, bottomRight, false},
      {FillMethod::Radial360, FillOrigin::Left, true, 0.0f, topLeft, false},
      {FillMethod::Radial360, FillOrigin::Left, true, 1.0f, bottomRight, true},
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, {0.4f, 0.5f}, true},
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, {0.6f, 0.5f}, false},
      {FillMethod::Horizontal, FillOrigin::Right, true, 0.5f, {0.6f, 0.5f}, true},
      {FillMethod::Vertical, FillOrigin::Top, true, 0.3f, {0.5f, 0.8f}, true},
      {FillMethod::Vertical, FillOrigin::Bottom, true, 0.3f, {0.5f, 0.8f}, false},
      {FillMethod::None, FillOrigin::Bottom, true, 0.0f, {0.5f, 0.8f}, true},
  };
  // Straight fills grow from the origin edge: 0.3 from the top covers y from 0.7 up, so 0.8 is
  // filled, while from the bottom it ends at 0.3. With no fill method the amount is ignored, and
  // even 0 counts as filled.
  for (const auto& c : cases) {
    UISprite s;
    s.fillMethod = c.method;
    s.fillOrigin = c.origin;
    s.fillClockwise = c.clockwise;
    s.SetFillAmount(c.amount);
    EXPECT_EQ(s.IsFilledAt(c.uv), c.filled) << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
                                             << " cw " << c.clockwise << " amount " << c.amount << " at " << c.uv.x
                                             << "," << c.uv.y;
  }
}

TEST(UIGraphic, AnimationFadesTintsAndScalesWidgets) {
  UiWorld w;
  UILabel* go = nullptr;
  // The label must be added last, because the lookup below takes the object's last component.
  w.Spawn("Go", w.canvas, [&](GameObject& o) {
    o.AddComponent<UIRect>();
    go = &o.AddComponent<UILabel>("GO");
  });
  go->color = {1.0f, 0.2f, 0.6f, 1.0f};
  // Found the way the animation system finds it: a component that is also an Animatable.
  Animatable* animated = dynamic_cast<Animatable*>(go->gameObject().components().back().get());
  ASSERT_NE(animated, nullptr);
  EXPECT_TRUE(animated->SetAnimatedValue("alpha", 0.5f));
  EXPECT_TRUE(animated->SetAnimatedValue("color.g", 0.8f));
  EXPECT_TRUE(animated->SetAnimatedValue("scale.x", 2.0f));
  // The drawn alpha is color.a times the animated alpha, 1.0 * 0.5, while color.g is written
  // straight into the colour.
  EXPECT_EQ(go->DrawColor(), glm::vec4(1.0f, 0.8f, 0.6f, 0.5f)) << "alpha leaves the colour's own alpha alone";
  EXPECT_FLOAT_EQ(go->color.a, 1.0f);
  EXPECT_FLOAT_EQ(go->transform().localScale.x, 2.0f);
  EXPECT_FLOAT_EQ(animated->GetAnimatedValue("scale.x").value(), 2.0f);
  EXPECT_FALSE(animated->SetAnimatedValue("fillAmount", 0.5f)) << "labels have no fill";
}

}  // namespace
}  // namespace zr::test
