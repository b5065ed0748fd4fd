#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/add_manager.h"
#include "ads/house_ads.h"
#include "menus/loading.h"
#include "menus/pre_loader.h"
#include "menus/tips_loader.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_label.h"
#include "presentation/audio_manager.h"
#include "platform/device/device_requests.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// The harness steps in sixtieths of a second, so an event can be placed in time to within one
// frame.
constexpr double kFrame = 1.0 / 60.0;

// A constant signal at 8000 samples a second, mono: 10 seconds make 80000 samples. The length
// matters here, not the sound.
AudioClipPtr Tone(const char* name, double seconds) {
  return AudioClip::FromSamples(name, 8000, 1, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f));
}

// The loader scene as the game builds it (an AudioManager playing music, a loading label with tips)
// and tiny stand-ins for the scenes it leads to.
struct LoaderWorld {
  test::Harness h{1, false};
  AudioSource* music = nullptr;

  LoaderWorld() {
    // Clears a name left by an earlier test. The case in which nobody writes Level depends on it.
    Loading::Reset();
    h.engine().RegisterScene("Loader", [this](Scene& s) {
      GameObject& audio = s.CreateObject("AudioManager");
      AudioManager& manager = audio.AddComponent<AudioManager>();
      music = &audio.AddComponent<AudioSource>();
      music->clip = Tone("music", 10.0);
      music->loop = true;
      // The music already plays when the load returns, before any frame has run, which gives the
      // test a playing source to see stopped.
      music->playOnAwake = true;
      manager.Music = music;
      GameObject& screen = s.CreateObject("LoadingScreen");
      Loading& loading = screen.AddComponent<Loading>();
      loading.loadingLabel = &screen.AddComponent<UILabel>("LOADING");
    });
    for (const char* name : {"Garage", "Miami_Drag"}) h.engine().RegisterScene(name, [](Scene& s) { s.CreateObject("Stand-in"); });
  }
  ~LoaderWorld() { Loading::Reset(); }
  std::string scene() { return h.engine().activeScene()->name(); }
};

TEST(Loading, LoadsTheSceneTheLastWriterNamedAndStopsTheMusicAndKeepsTheScreenAwake) {
  struct Case {
    const char* written;  // null: nobody wrote Level
    const char* expected;
  };
  // With no name written the loader falls back to the garage. The other two cases must follow the
  // written name.
  for (const Case& c : std::vector<Case>{{nullptr, "Garage"}, {"Miami_Drag", "Miami_Drag"}, {"Garage", "Garage"}}) {
    SCOPED_TRACE(c.expected);
    LoaderWorld w;
    // This has to come after the world is created, because its constructor resets the name.
    if (c.written) Loading::Level = c.written;
    w.h.Load("Loader");
    EXPECT_TRUE(w.music->isPlaying());
    // A single frame is enough for the loader to stop the music and turn off the sleep timeout,
    // while the target is still loading.
    w.h.RunFrames(1);
    EXPECT_FALSE(w.music->isPlaying());
    EXPECT_EQ(w.h.engine().Get<DeviceRequests>().sleepTimeout, SleepTimeout::NeverSleep);
    // The load runs in the background for a few frames while the loading screen shows.
    EXPECT_EQ(w.scene(), "Loader");
    EXPECT_TRUE(w.h.RunUntil([&] { return w.scene() == c.expected; }, 1.0, "the target scene"));
    EXPECT_EQ(Loading::Level, c.expected) << "the loader does not change the name";
  }
}

TEST(Loading, WithoutAnAudioManagerStillLoadsAndWarns) {
  test::Harness h(1, false);
  Loading::Level = "Garage";
  // The screen has neither an audio manager nor a loading label, and neither gap may stop the
  // load.
  h.engine().RegisterScene("Loader", [](Scene& s) { s.CreateObject("LoadingScreen").AddComponent<Loading>(); });
  h.engine().RegisterScene("Garage", [](Scene&) {});
  h.Load("Loader");
  EXPECT_TRUE(h.RunUntil([&] { return h.engine().activeScene()->name() == "Garage"; }, 1.0));
  EXPECT_TRUE(h.Logged("no AudioManager"));
}

// Activates the label's object `times` times and collects what it showed.
std::vector<std::string> ShownTips(const std::vector<std::string>& tips, int times, uint64_t seed = 7) {
  test::Harness h(seed, false);
  GameObject* holder = nullptr;
  UILabel* label = nullptr;
  h.engine().RegisterScene("Loader", [&](Scene& s) {
    holder = &s.CreateObject("Tip");
    label = &holder->AddComponent<UILabel>("untouched");
    holder->AddComponent<TipsLoader>().Tips = tips;
  });
  h.Load("Loader");
  // The load itself is the first activation, so its text is taken here and the loop starts at 1.
  // The result has at least one entry.
  std::vector<std::string> shown{label->text()};
  for (int i = 1; i < times; ++i) {
    holder->SetActive(false);
    holder->SetActive(true);
    shown.push_back(label->text());
  }
  h.RunFrames(2);  // its first frame changes nothing
  EXPECT_EQ(label->text(), shown.back());
  return shown;
}

TEST(TipsLoader, ShowsOneOfTheTipsEachTimeItBecomesActive) {
  for (const std::string& tip : ShownTips({"Shift in the green."}, 20)) EXPECT_EQ(tip, "Shift in the green.");

  const std::vector<std::string> tips{"a", "b", "c", "d"};
  // With four tips and 200 activations, the chance that an even draw misses a given tip is about
  // 0.75 to the power 200, which is practically zero. A draw that left out the first or last tip
  // would fail.
  const std::vector<std::string> shown = ShownTips(tips, 200);
  std::set<std::string> seen(shown.begin(), shown.end());
  EXPECT_EQ(seen, std::set<std::string>(tips.begin(), tips.end())) << "every tip, first and last included, comes up";
}

// An empty list has no index to draw, so the text set by the builder must remain.
TEST(TipsLoader, NoTipsLeavesTheLabelAlone) {
  for (const std::string& tip : ShownTips({}, 3)) EXPECT_EQ(tip, "untouched");
}

// The splash scene: two rollers, a sound source, and the ad manager the intro asks on phones.
struct SplashWorld {
  test::Harness h{1, false};
  GameObject* right = nullptr;
  GameObject* left = nullptr;
  AudioSource* source = nullptr;
  PreLoader* preloader = nullptr;

  explicit SplashWorld(float rightAnim, float leftAnim) {
    h.engine().RegisterScene("Splash", [=, this](Scene& s) {
      s.CreateObject("AdManager").AddComponent<AddManager>();
      right = &s.CreateObject("RightRoller");
      // Both rollers start switched off, because their becoming active is how the test sees them
      // roll in.
      right->SetActive(false);
      left = &s.CreateObject("LeftRoller");
      left->SetActive(false);
      GameObject& intro = s.CreateObject("Intro");
      source = &intro.AddComponent<AudioSource>();
      preloader = &intro.AddComponent<PreLoader>();
      preloader->RightRoller = right;
      preloader->LeftRoller = left;
      preloader->rightAnim = rightAnim;
      preloader->LeftAnim = leftAnim;
      // Three seconds is longer than what remains of the intro when either sound starts, so no
      // swish ends before the loader takes over.
      preloader->Swish1 = Tone("swish1", 3.0);
      preloader->Swish2 = Tone("swish2", 3.0);
    });
    h.engine().RegisterScene("Loader", [](Scene& s) { s.CreateObject("LoadingScreen").AddComponent<Loading>(); });
    h.engine().RegisterScene("Garage", [](Scene& s) { s.CreateObject("Stand-in"); });
  }
  std::string scene() { return h.engine().activeScene()->name(); }
  // Gives the game time that passed until the condition held, or -1 after ten seconds without it,
  // a value that fails the time checks of the callers.
  double When(const std::function<bool()>& done) {
    const double start = h.time().time;
    return h.engine().RunUntil(done, 10.0) ? h.time().time - start : -1.0;
  }
};

TEST(PreLoader, RollsBothRollersInThenReachesTheMenuSceneThroughTheLoader) {
  struct Case {
    float rightAnim, leftAnim;
  };
  // The two cases swap which roller comes first. The loader follows two seconds after the left one
  // in both, at 3.0 and at 2.25 seconds, even though the right roller is the later one in the
  // second.
  for (const Case& c : std::vector<Case>{{0.5f, 1.0f}, {1.5f, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << "right " << c.rightAnim << " left " << c.leftAnim);
    // Starts from another scene's name, so that the intro's own write can be seen.
    Loading::Level = "Miami_Drag";
    SplashWorld w(c.rightAnim, c.leftAnim);
    w.h.Load("Splash");
    EXPECT_EQ(Loading::Level, "Garage") << "written as the intro starts";

    std::vector<double> at(2, -1.0);
    int swishes = 0;
    const double loaderAt = w.When([&] {
      // This check comes first because the rollers and the sound source belong to the splash scene
      // and must not be read once the loader has replaced it.
      if (w.scene() == "Loader") return true;
      // The clock has already moved on when the condition is tested, so one frame is taken off to
      // get the time at which the roller appeared.
      const double now = w.h.time().time - kFrame;  // the frame that just ran
      if (at[0] < 0 && w.right->activeSelf()) at[0] = now, ++swishes;
      if (at[1] < 0 && w.left->activeSelf()) at[1] = now, ++swishes;
      EXPECT_EQ(w.source->oneShotCount(), swishes) << "one swish per roller";
      return false;
    });
    EXPECT_NEAR(at[0], c.rightAnim, kFrame + 1e-6);
    EXPECT_NEAR(at[1], c.leftAnim, kFrame + 1e-6);
    EXPECT_NEAR(loaderAt, c.leftAnim + 2.0, kFrame + 1e-6);

    // The measurement starts anew at the loader's arrival, so it covers the background load and
    // not the intro.
    const double menuAfter = w.When([&] { return w.scene() == "Garage"; });
    EXPECT_GT(menuAfter, 0.0);
    EXPECT_LT(menuAfter, 0.25) << "only the loading time comes on top";
    // The desktop build shows no interstitial during the intro.
    EXPECT_EQ(w.h.engine().Get<HouseAds>().showing(), HouseAds::Showing::Nothing);
    Loading::Reset();
  }
}

}  // namespace
}  // namespace zr::test
