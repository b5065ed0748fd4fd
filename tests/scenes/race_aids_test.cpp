// The race scene's aids through its real builder: the left-handed layout and the zone cues.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "content/game_content.h"
#include "menus/loading.h"
#include "menus/race_launch.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_system.h"
#include "profile/saved_keys.h"
#include "race/meter/meter_script.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Compares pairs of races that start from the same seed and differ in one setting, so a difference
// between them comes from that setting. RaceHarness writes the settings, LoadRace launches and
// loads the race, and the tests then compare control rectangles, recorded audio or the marks on
// the meter. The settings must be written before the scene is loaded. The order of kControls
// matters: the layout code refers to the pedal, shift and nitrous buttons as indices 0, 1 and 2.
constexpr std::array<const char*, 3> kControls = {"GasPedalPanel", "ShiftButton", "NosButton"};

std::unique_ptr<Harness> RaceHarness(int leftHanded, int zoneCues) {
  // Loading keeps its state outside the harness, so it is reset before each new one; otherwise an
  // earlier race could affect the next.
  Loading::Reset();
  auto h = std::make_unique<Harness>(7);
  // Marks the tutorial as done, so no tutorial panel stops the race clock while the controls or
  // the sound are being measured.
  h->prefs().SetInt("isTutorial", 1);
  // Nitrous bought, so its button shows.
  h->prefs().SetInt("Car_" + GameContent::Shared().catalog.cars[0].CarName + "_Nitrous_StageLevel", 2);
  h->prefs().SetInt(keys::LeftHandedSetting, leftHanded);
  h->prefs().SetInt(keys::ZoneCuesSetting, zoneCues);
  return h;
}

// Returns void because ASSERT_TRUE needs it; a failed launch ends only this helper, not the test
// that called it. With a null style no driver is added and the pedal stays untouched.
void LoadRace(Harness& h, const DriveStyle* style) {
  RaceLaunch launch = LaunchRace(h.engine(), GameContent::Shared(), "street", true);
  ASSERT_TRUE(launch.ok) << launch.error;
  if (style)
    h.engine().persistentScene().Spawn("Autoplay", [&](GameObject& g) { g.AddComponent<Autoplay>().style = *style; });
  h.Load(launch.scene);
}

bool Shown(Harness& h, const char* name) {
  // A missing object counts as hidden rather than as an error, which lets RunUntil poll for a
  // control before the scene has built it.
  GameObject* o = h.FindNamed(name);
  return o && o->activeInHierarchy();
}

// Each new edge comes from the opposite old one, so min stays below max. On a width of 1280, a
// rectangle from x 1000 to 1200 becomes 80 to 280; y is unchanged.
PixelRect Mirrored(const PixelRect& r, float width) { return {{width - r.max.x, r.min.y}, {width - r.min.x, r.max.y}}; }

using Rects = std::array<PixelRect, kControls.size()>;

// Runs a race untouched until each control has settled on screen and records where it is. Given
// the other layout's rects, it also taps the mirror image of each and expects that control to
// take the tap.
Rects RunLayout(int leftHanded, glm::vec2 screen, const Rects* mirrorOf) {
  Rects rects{};
  auto h = RaceHarness(leftHanded, 0);
  UiSystem& ui = h->engine().Get<UiSystem>();
  // Set before the load, so the race scene is laid out for this screen from its first frame.
  ui.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  LoadRace(*h, nullptr);
  auto settle = [&](auto shown, std::initializer_list<size_t> which) {
    EXPECT_TRUE(h->RunUntil(shown, 30, "the controls showing"));
    h->RunFor(0.5);  // pop-in animations scale the rects
    for (size_t i : which) {
      rects[i] = h->Object(kControls[i]).GetComponent<UIRect>()->ScreenRect();
      // The first run has nothing to compare with, so it only records rectangles and leaves the
      // controls unpressed.
      if (!mirrorOf) continue;
      SCOPED_TRACE(kControls[i]);
      const glm::vec2 tap = Mirrored((*mirrorOf)[i], screen.x).center();
      UIButton* hit = ui.ButtonAt(tap);
      // The tap goes to the mirrored spot from the other run, not to the rectangle just measured,
      // and asks which button takes it. A control that is in the right place but covered by
      // another button fails here.
      EXPECT_TRUE(hit && &hit->gameObject() == h->FindNamed(kControls[i]))
          << "a tap at " << tap.x << "," << tap.y << " hits " << (hit ? hit->gameObject().name() : "nothing");
      EXPECT_TRUE(h->Click(kControls[i]));
    }
  };
  // The pedal is measured as soon as it shows, and shift and nitrous once both are up, so the
  // three need not be visible at the same time.
  settle([&] { return Shown(*h, kControls[0]); }, {0});
  settle([&] { return Shown(*h, kControls[1]) && Shown(*h, kControls[2]); }, {1, 2});
  return rects;
}

TEST(RaceAids, LeftHandedLayoutPutsEachControlWhereItsMirrorImageWasAndKeepsItTappable) {
  // One screen is 16:9 and the other a wider 20:9, so a layout that mirrors around a fixed width
  // rather than the real one fails on at least one of them.
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080)}) {
    SCOPED_TRACE(screen.x);
    const Rects right = RunLayout(0, screen, nullptr);
    const Rects left = RunLayout(1, screen, &right);
    for (size_t i = 0; i < kControls.size(); ++i) {
      SCOPED_TRACE(kControls[i]);
      const PixelRect want = Mirrored(right[i], screen.x);
      EXPECT_NEAR(left[i].min.x, want.min.x, 0.01f);
      EXPECT_NEAR(left[i].max.x, want.max.x, 0.01f);
      EXPECT_NEAR(left[i].min.y, want.min.y, 0.01f);
      EXPECT_NEAR(left[i].max.y, want.max.y, 0.01f);
      // An empty rectangle could sit at the mirrored spot and pass the four checks above, so the
      // control must also have some width.
      EXPECT_GT(left[i].size().x, 0.0f);
    }
    // Right-handed, the pedal and shift are on the right half and the nitrous on the left.
    EXPECT_GT(right[0].min.x, screen.x / 2);
    EXPECT_GT(right[1].min.x, screen.x / 2);
    EXPECT_LT(right[2].max.x, screen.x / 2);
  }
}

// A race's audio, and the capture frames at which the rising fill entered the perfect zone.
struct Heard {
  // Samples of two channels, interleaved: capture frame k is samples 2k and 2k + 1, which is why
  // sizes are halved to count frames.
  std::vector<float> capture;
  std::vector<size_t> entries;  // first capture frame of the game frame of each entry
  bool cueObject = false;
};

// Plays one race for the given number of seconds and keeps its sound. Entries are worked out from
// the meter's fill alone, so they can be found in a run without the cue as well.
Heard RunAndListen(int zoneCues, DriveStyle style, double seconds, int effects = 1) {
  Heard out;
  auto h = RaceHarness(0, zoneCues);
  h->prefs().SetInt(keys::isFX, effects);
  AudioSystem& audio = h->engine().Get<AudioSystem>();
  audio.EnableCapture(44100);
  LoadRace(*h, &style);
  EXPECT_TRUE(h->RunUntil([&] { return h->FindNamed("MeterPanel") != nullptr; }, 10, "the race scene"));
  out.cueObject = h->FindNamed("ZoneCue") != nullptr;
  auto& meter = h->Get<MeterScript>("MeterPanel");
  const UISprite& fill = *meter.GasFill;
  float lastFill = fill.fillAmount();
  bool lastLaunched = meter.launched;
  size_t frameStart = audio.capture().size() / 2;
  const double end = h->time().unscaledTime + seconds;
  // The condition doubles as a hook that runs as the race advances. It ends the run itself at
  // `end`; the limit of one second more is only a backstop.
  h->RunUntil([&] {
    const float f = fill.fillAmount();
    const bool inZone = MeterScript::ZoneOf(f, meter.launched) == 1;
    // The launch and shift zones have different bounds, so being inside one does not count as
    // having been inside the other. When `launched` flips, a rising fill that is already in the
    // new zone is a new entry.
    const bool wasInZone = lastLaunched == meter.launched && MeterScript::ZoneOf(lastFill, meter.launched) == 1;
    // The fill must be rising, so a needle that drops back into the zone after a shift is not an
    // entry.
    if (inZone && !wasInZone && f > lastFill) out.entries.push_back(frameStart);
    lastFill = f;
    lastLaunched = meter.launched;
    // Taken after the check, so on the next call it still holds the length of the recording before
    // that game frame's sound was added, which is where the entry's frame begins.
    frameStart = audio.capture().size() / 2;
    return h->time().unscaledTime >= end;
  }, seconds + 1.0);
  out.capture = audio.capture();
  return out;
}

TEST(RaceAids, ZoneToneSoundsFromTheFrameTheRisingFillEntersThePerfectZoneAndAtNoOtherTime) {
  // The capture frames in one game frame at 60 a second: 44100 / 60 = 735.
  constexpr size_t kFrame = 44100 / 60;
  const size_t toneFrames = static_cast<size_t>(0.11 * 44100) + 1;
  // The late driver lets the needle fall back through the zone after each shift: no tone then.
  for (DriveStyle style : {DriveStyle::Perfect, DriveStyle::Late}) {
    SCOPED_TRACE(static_cast<int>(style));
    const Heard on = RunAndListen(1, style, 30.0);
    const Heard off = RunAndListen(0, style, 30.0);
    EXPECT_TRUE(on.cueObject);
    EXPECT_FALSE(off.cueObject);
    // Asserted because the comparison below reads both recordings with the same index.
    ASSERT_EQ(on.capture.size(), off.capture.size());
    // The launch zone during the countdown and the shift zone of each of the four shifts.
    ASSERT_GE(on.entries.size(), 5u);
    EXPECT_EQ(on.entries, off.entries) << "the cue changes nothing but the sound";

    // Marks where a tone may be heard. It can start anywhere in the entry's game frame and last
    // about 0.11 s, so an entry at 44100 allows sound for 735 plus roughly 4852 frames from there.
    std::vector<bool> toneDue(on.capture.size() / 2, false);
    for (size_t at : on.entries)
      for (size_t k = at; k < std::min(toneDue.size(), at + kFrame + toneFrames); ++k) toneDue[k] = true;
    // The two runs are the same race, so any difference in the first channel is the tone itself.
    auto differs = [&](size_t k) { return on.capture[2 * k] != off.capture[2 * k]; };
    for (size_t at : on.entries) {
      SCOPED_TRACE(at);
      bool heard = false;
      for (size_t k = at; k < at + kFrame && !heard; ++k) heard = differs(k);
      EXPECT_TRUE(heard) << "no tone within the frame of the entry";
    }
    size_t strays = 0;
    for (size_t k = 0; k < toneDue.size(); ++k)
      if (!toneDue[k] && differs(k)) ++strays;
    EXPECT_EQ(strays, 0u) << "the tone sounded away from every entry";
  }
  // With effects off, the cue setting must make no difference: the recordings have to match in
  // length and in each sample.
  const Heard silenced = RunAndListen(1, DriveStyle::Perfect, 30.0, /*effects=*/0);
  const Heard plain = RunAndListen(0, DriveStyle::Perfect, 30.0, /*effects=*/0);
  EXPECT_TRUE(silenced.capture == plain.capture) << "effects off silence the tone";
}

// The angle of `p` around `centre` as a share of the dial's sweep, as the gas fill measures it.
float FillAt(glm::vec2 p, glm::vec2 centre) {
  const glm::vec2 q = p - centre;
  // Gives 0 towards negative y, 0.25 towards negative x, 0.5 towards positive y and 0.75 towards
  // positive x. The raw value runs from 0.25 to 1.25, and taking off the floor brings it back into
  // 0 to 1.
  float f = (270.0f - glm::degrees(std::atan2(q.y, q.x))) / 360.0f;
  return f - std::floor(f);
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  // The comparisons are strict, so rectangles that only share an edge, such as x 0 to 10 and 10 to
  // 20, do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(RaceAids, ZoneMarksSitOnTheirZonesInWordsAndShapesAndFollowTheStart) {
  struct Set {
    const char* zone;
    // Four rising bounds enclose three zones: mark i must lie strictly between bounds[i] and
    // bounds[i + 1], and words[i] is its label.
    std::array<float, 4> bounds;
  };
  const Set sets[] = {
      {"Launch_Zone", {MeterScript::kStartEarly, MeterScript::kStartPerfect, MeterScript::kStartLate,
                       MeterScript::kStartLimiter}},
      {"End_Zone", {MeterScript::kRaceEarly, MeterScript::kRacePerfect, MeterScript::kRaceLate, MeterScript::kRaceStop}},
  };
  const char* words[] = {"EARLY", "SHIFT", "LATE"};

  auto plain = RaceHarness(0, 0);
  LoadRace(*plain, nullptr);
  plain->RunFrames(2);
  EXPECT_EQ(plain->FindNamed("Launch_Zone/ZoneShape_0"), nullptr) << "no marks unless asked for";

  auto h = RaceHarness(0, 1);
  LoadRace(*h, nullptr);
  h->RunFrames(2);
  const glm::vec2 screen = h->engine().Get<UiSystem>().screenSize();
  const glm::vec2 centre = h->Object("MeterPanel").GetComponent<UIRect>()->ScreenRect().center();
  for (const Set& set : sets) {
    SCOPED_TRACE(set.zone);
    // Starts empty for each dial zone, since the launch and shift labels are not shown together
    // and may share space.
    std::vector<PixelRect> taken;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const std::string shape = std::string(set.zone) + "/ZoneShape_" + std::to_string(i);
      const std::string label = std::string(set.zone) + "/ZoneLabel_" + std::to_string(i);
      const float at = FillAt(h->Object(shape).GetComponent<UIRect>()->ScreenRect().center(), centre);
      EXPECT_GT(at, set.bounds[static_cast<size_t>(i)]);
      EXPECT_LT(at, set.bounds[static_cast<size_t>(i) + 1]);
      EXPECT_EQ(h->Text(label), words[i]);
      const PixelRect r = h->Object(label).GetComponent<UIRect>()->ScreenRect();
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y);
      for (const PixelRect& other : taken) EXPECT_FALSE(Overlap(r, other)) << "labels run into each other";
      taken.push_back(r);
    }
  }

  // The launch zone's marks show until the start, the shift zone's after it.
  auto& meter = h->Get<MeterScript>("MeterPanel");
  EXPECT_TRUE(Shown(*h, "Launch_Zone/ZoneLabel_1"));
  EXPECT_FALSE(Shown(*h, "End_Zone/ZoneLabel_1"));
  // No driver is aboard, so the race has to start by itself with the pedal untouched.
  ASSERT_TRUE(h->RunUntil([&] { return meter.launched; }, 30, "the start"));
  EXPECT_FALSE(Shown(*h, "Launch_Zone/ZoneLabel_1"));
  EXPECT_TRUE(Shown(*h, "End_Zone/ZoneLabel_1"));
}

}  // namespace
}  // namespace zr::test
