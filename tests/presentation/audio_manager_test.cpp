/*
 * Checks the sound manager's saved on/off settings, its immediate and delayed effects, and the two
 * scripts that depend on it, one for button clicks and one that mutes a source. AudioWorld stores
 * the preferences first and then loads a scene, because the manager reads them as it starts.
 * Effects share a single source, so tests identify what was played by comparing that source's clip
 * with the fixture's own handles. Loading again rebuilds the scene and refills the pointers, which
 * is how a setting is shown to carry over. ClickWorld adds a button to the scene that is already
 * loaded.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "presentation/audio_manager.h"
#include "presentation/click_audio.h"
#include "presentation/is_play.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// At 1000 samples per second the default clip lasts ten seconds, longer than the waits in these
// tests, so a sound that is not playing was stopped or never started.
AudioClipPtr Clip(const std::string& name, double seconds = 10.0) {
  return AudioClip::FromSamples(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

// A scene as the menus have it: the manager with its two sources and seven clips, the race
// announcement object, and a clickable button.
struct AudioWorld {
  test::Harness h{1, false};
  AudioManager* manager = nullptr;
  AudioSource* raceNow = nullptr;
  std::array<AudioClipPtr, 7> clips{};
  AudioClipPtr music = Clip("music");
  AudioClipPtr announce = Clip("race now");

  // An empty optional leaves the key unwritten, which is not the same as storing 0. The
  // preferences have to be in place before Load, since that call builds the manager that reads
  // them.
  explicit AudioWorld(std::optional<int> storedFx = std::nullopt, std::optional<int> storedMusic = std::nullopt) {
    for (size_t i = 0; i < clips.size(); ++i) clips[i] = Clip("fx" + std::to_string(i));
    if (storedFx) h.prefs().SetInt("isFX", *storedFx);
    if (storedMusic) h.prefs().SetInt("isMusic", *storedMusic);
    h.engine().RegisterScene("Menu", [this](Scene& s) { Build(s); });
    Load();
  }

  // Runs on each Load and points manager and raceNow at the new scene's objects. References
  // obtained from fx() or musicSource() before a reload must be fetched again.
  void Build(Scene& s) {
    GameObject& race = s.CreateObject("RaceNowAudio");
    raceNow = &race.AddComponent<AudioSource>();
    raceNow->clip = announce;
    GameObject& m = s.CreateObject("AudioManager");
    GameObject& fx = s.CreateObject("Fx", &m);
    GameObject& mu = s.CreateObject("Music", &m);
    manager = &m.AddComponent<AudioManager>();
    manager->Fx = &fx.AddComponent<AudioSource>();
    manager->Music = &mu.AddComponent<AudioSource>();
    manager->Music->clip = music;
    manager->Music->loop = true;
    manager->FxClips.assign(clips.begin(), clips.end());
  }
  void Load() { h.Load("Menu"); }

  AudioSource& fx() { return *manager->Fx; }
  AudioSource& musicSource() { return *manager->Music; }
  // Both halves are needed: the clip alone would also match a source that holds it without
  // playing.
  bool FxPlaying(size_t clip) { return fx().isPlaying() && fx().clip == clips[clip]; }
};

// Only a stored 1 counts as on, so 2 and -1 both read as off. An absent key reads as on.
TEST(AudioManagerSettings, StartUpReadsBothFlagsAndWritesOneWhenAbsent) {
  struct Case {
    std::optional<int> fx, music;
    bool isFX, isMusic;
  };
  for (const Case& c : std::vector<Case>{{std::nullopt, std::nullopt, true, true},
                                         {1, 1, true, true},
                                         {0, 1, false, true},
                                         {2, 0, false, false},
                                         {1, -1, true, false}}) {
    SCOPED_TRACE(testing::Message() << "fx " << c.fx.value_or(99) << " music " << c.music.value_or(99));
    AudioWorld w(c.fx, c.music);
    EXPECT_EQ(w.manager->isFX, c.isFX);
    EXPECT_EQ(w.manager->isMusic, c.isMusic);
    // An absent key is written back as 1, while odd values such as 2 or -1 stay in the store as
    // they were.
    EXPECT_EQ(w.h.prefs().GetInt("isFX"), c.fx.value_or(1));
    EXPECT_EQ(w.h.prefs().GetInt("isMusic"), c.music.value_or(1));
    // The fixture never assigns this field, so the manager has to have found the object itself.
    EXPECT_EQ(w.manager->RaceNowAudio, w.h.engine().Find("RaceNowAudio"));
  }
}

TEST(AudioManagerSettings, TogglesAreSavedAtOnceAndReadByTheNextScene) {
  AudioWorld w;
  w.manager->PlayFX(2);
  w.manager->FxTweak();
  EXPECT_FALSE(w.manager->isFX);
  EXPECT_EQ(w.h.prefs().GetInt("isFX"), 0);
  EXPECT_TRUE(w.FxPlaying(2)) << "switching effects off leaves a playing one alone";

  w.manager->PlayMusic();
  ASSERT_TRUE(w.musicSource().isPlaying());
  w.manager->MusicTweak();
  EXPECT_FALSE(w.manager->isMusic);
  EXPECT_EQ(w.h.prefs().GetInt("isMusic"), 0);
  EXPECT_FALSE(w.musicSource().isPlaying());

  // w.manager is a different object after this, so its flags can only have come from the
  // preferences.
  w.Load();
  EXPECT_FALSE(w.manager->isFX);
  EXPECT_FALSE(w.manager->isMusic);
  w.manager->PlayMusic();
  EXPECT_FALSE(w.musicSource().isPlaying()) << "PlayMusic with music off";

  w.manager->FxTweak();
  // Switching music on also starts it: no PlayMusic call comes between this and the check that it
  // is playing.
  w.manager->MusicTweak();
  EXPECT_EQ(w.h.prefs().GetInt("isFX"), 1);
  EXPECT_EQ(w.h.prefs().GetInt("isMusic"), 1);
  EXPECT_TRUE(w.musicSource().isPlaying());
  w.manager->StopMusic();
  EXPECT_FALSE(w.musicSource().isPlaying()) << "StopMusic stops even with music on";
  EXPECT_TRUE(w.manager->isMusic);
}

TEST(AudioManagerPlay, EffectsPlayTheirClipAndGoRacePlaysTheAnnouncement) {
  AudioWorld w;
  // Identifier 3 is left out because PlayFX turns it into the announcement, which plays on another
  // source.
  for (size_t id : {0u, 1u, 2u, 4u, 5u, 6u}) {
    w.manager->PlayFX(static_cast<int>(id));
    EXPECT_TRUE(w.FxPlaying(id)) << id;
  }
  w.manager->PlayFX(MyAudio::GoRace);
  EXPECT_TRUE(w.raceNow->isPlaying());
  EXPECT_EQ(w.fx().clip, w.clips[6]) << "the announcement leaves Fx's clip alone";

  // An identifier with no clip is refused, not read past the end.
  w.manager->PlayFX(7);
  w.manager->PlayFX(-1);
  EXPECT_EQ(w.fx().clip, w.clips[6]);
  EXPECT_TRUE(w.h.Logged("no effect clip 7"));
}

TEST(AudioManagerPlay, WithEffectsOffNothingPlays) {
  AudioWorld w(0);
  w.manager->PlayFX(2);
  w.manager->PlayFX(3);
  // Both delays end well within the half second run below, so a sound that was merely postponed
  // would show up.
  w.manager->PlayFXDelay(1, 0.1f);
  w.manager->PlayCoins(0.1f);
  w.h.RunFor(0.5);
  EXPECT_FALSE(w.fx().isPlaying());
  // A null clip shows more than silence: the source was never even given an effect.
  EXPECT_EQ(w.fx().clip, nullptr);
  EXPECT_FALSE(w.raceNow->isPlaying());
}

TEST(AudioManagerPlay, DelayedEffectsWaitInGameTimeAndStillPlayOnceSwitchedOff) {
  AudioWorld w;
  w.manager->PlayCoins(0.15f);
  // 0.13 s and then 0.04 s fall on either side of the 0.15 s delay, with about a frame to spare
  // each way.
  w.h.RunFor(0.13);
  EXPECT_FALSE(w.fx().isPlaying());
  w.h.RunFor(0.04);
  EXPECT_TRUE(w.FxPlaying(5));

  // Frozen time holds the wait; switching effects off during it does not cancel it.
  w.manager->PlayFXDelay(0, 0.15f);
  w.h.time().timeScale = 0.0f;
  w.h.RunFrames(30);
  // Clip 5 is still the one in the source after half a second of frozen frames, so the waiting
  // clip 0 has not replaced it.
  EXPECT_TRUE(w.FxPlaying(5));
  w.h.time().timeScale = 1.0f;
  // The setting counts when the delayed call is made, not when its wait ends. Made with effects
  // off, the same call plays nothing.
  w.manager->FxTweak();
  w.h.RunFor(0.17);
  EXPECT_TRUE(w.FxPlaying(0));

  // The delayed path has no announcement case: identifier 3 is Fx's clip 3.
  w.manager->FxTweak();
  w.manager->PlayFXDelay(3, 0.0f);
  w.h.RunFrames(2);
  EXPECT_TRUE(w.FxPlaying(3));
  EXPECT_FALSE(w.raceNow->isPlaying());
}

// A button on a canvas with a ClickAudio; clicked through the real pointer path.
struct ClickWorld : AudioWorld {
  GameObject* button = nullptr;
  ClickAudio* click = nullptr;

  // The base constructor has already loaded the menu, so there is an active scene to spawn into
  // and a manager for ClickAudio to find.
  explicit ClickWorld(MyAudio sound, std::optional<int> storedFx = std::nullopt) : AudioWorld(storedFx) {
    h.engine().activeScene()->Spawn("Canvas", [&](GameObject& canvas) {
      canvas.AddComponent<UICanvas>();
      button = &h.engine().activeScene()->CreateObject("Button", &canvas);
      button->AddComponent<UIRect>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
      button->AddComponent<UIButton>();
      click = &button->AddComponent<ClickAudio>();
      click->myaudio = sound;
    });
  }
  ::testing::AssertionResult Click() { return h.Click("Button"); }
};

TEST(ClickAudio, AClickPlaysTheButtonsEffect) {
  ClickWorld w(MyAudio::Back);
  // Nothing here sets audiomanager, so the script must have looked it up.
  EXPECT_EQ(w.click->audiomanager, w.manager);
  ASSERT_TRUE(w.Click());
  EXPECT_TRUE(w.FxPlaying(6));

  ClickWorld race(MyAudio::GoRace);
  ASSERT_TRUE(race.Click());
  EXPECT_TRUE(race.raceNow->isPlaying());

  ClickWorld muted(MyAudio::Click, 0);
  ASSERT_TRUE(muted.Click());
  EXPECT_FALSE(muted.fx().isPlaying());
}

TEST(ClickAudio, AnOutOfRangeChoiceKeepsThePreviousEffect) {
  ClickWorld w(MyAudio::Prompt);
  w.button->SetActive(false);
  // The value is changed while the button is off, so the reactivation below is what presents it to
  // the script. 9 matches no effect, and the index stays at 4 from Prompt.
  w.click->myaudio = static_cast<MyAudio>(9);
  w.button->SetActive(true);
  ASSERT_TRUE(w.Click());
  EXPECT_TRUE(w.FxPlaying(4));

  // With no earlier valid choice to keep, the index is still at its initial value.
  ClickWorld fresh(static_cast<MyAudio>(-1));
  ASSERT_TRUE(fresh.Click());
  EXPECT_TRUE(fresh.FxPlaying(0)) << "the effect index starts at 0";
}

TEST(IsPlay, SilencesItsObjectsSourceForItsLifeWhenEffectsAreOff) {
  for (int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    // Uses its own harness rather than AudioWorld, whose Build creates the manager before a test
    // could add the horn.
    test::Harness h{1, false};
    h.prefs().SetInt("isFX", stored);
    AudioSource* horn = nullptr;
    AudioManager* manager = nullptr;
    h.engine().RegisterScene("S", [&](Scene& s) {
      // Created before the manager, so it wakes first and must still see the saved setting.
      GameObject& o = s.CreateObject("Horn");
      horn = &o.AddComponent<AudioSource>();
      horn->clip = Clip("horn");
      o.AddComponent<IsPlay>();
      manager = &s.CreateObject("AudioManager").AddComponent<AudioManager>();
    });
    h.Load("S");
    // The reference resolves even though the manager is created after the horn.
    EXPECT_EQ(h.Get<IsPlay>("Horn").audiomanager, manager);
    horn->Play();
    // The run with 1 stored is the control: it shows that the horn can be heard at all.
    EXPECT_EQ(horn->isPlaying(), stored == 1);

    // Switching effects back on later does not wake the silenced source.
    if (!manager->isFX) manager->FxTweak();
    horn->Play();
    EXPECT_EQ(horn->isPlaying(), stored == 1);
  }
}

}  // namespace
}  // namespace zr::test
