// The finish: who wins, what closes down when the player crosses, and the tutorial's ending.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menus/loading.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "presentation/scroll_car_env.h"
#include "profile/mission_manager.h"
#include "race/cars/drag_ai_controller.h"
#include "race/cars/drag_car_controller.h"
#include "race/cars/enemy_meter_script.h"
#include "race/finish/finish_line.h"
#include "race/finish/race_timer.h"
#include "race/meter/meter_script.h"
#include "race/setup/car_activator.h"
#include "race/setup/race_services.h"
#include "race/setup/services_rig.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using R = MissionManager;

// Builds a small drag strip and moves cars into its triggers to check what a crossing changes, at
// once and over the following seconds. The cars start at z = 0, the camera trigger lies 100 units
// before the finish, and both use the same FinishLine component with a different camTrigger flag.
// A test calls Start, which loads a fresh scene and starts the clock, then Cross, then lets time
// run to see the delayed steps. The results are read from the scene objects, the saved preferences
// and the static race record in MissionManager, which outlives a scene and so has to be set before
// loading.
constexpr float kFinishZ = 400.0f;
constexpr float kCameraZ = 300.0f;

// Non-owning pointers into the loaded scene, apart from the two shared clips. They are good until
// the next load; Build then fills them again, and after the tutorial has switched to the Loader
// scene they must not be used.
struct FinishRig {
  FinishLine* finish = nullptr;
  FinishLine* camTrigger = nullptr;
  GameObject* player = nullptr;
  GameObject* spareModel = nullptr;  // an unused model with the player tag, created first
  GameObject* enemy = nullptr;
  ZR_DragCarController* playerCar = nullptr;
  ZR_DragAIController* enemyCar = nullptr;
  MeterScript* meter = nullptr;
  EnemyMeterScript* enemyMeter = nullptr;
  RaceTimer* timer = nullptr;
  GameObject* finishCam = nullptr;
  GameObject* statsCam = nullptr;
  GameObject* gameStats = nullptr;
  GameObject* winSprite = nullptr;
  GameObject* loseSprite = nullptr;
  GameObject* background = nullptr;
  GameObject* pauseButton = nullptr;
  std::vector<GameObject*> ui;
  AudioSource* engineAudio = nullptr;
  AudioSource* finishAudio = nullptr;
  Camera* mainCamera = nullptr;
  Animation* pivot = nullptr;
  std::shared_ptr<const AudioClip> winClip;
  std::shared_ptr<const AudioClip> loseClip;
  test::ServicesRig services;
};

// The car has two levels: the root carries the car tag and the controller, and a child carries the
// body tag and the collider. A trigger therefore meets the child and not the object with the
// controller. The box is 4 long, so it reaches 2 units before and behind the car's z.
GameObject& Car(Scene& s, const std::string& name, const char* tag, const char* bodyTag, float x) {
  GameObject& car = s.CreateObject(name);
  car.SetTag(tag);
  car.transform().SetPosition({x, 0.0f, 0.0f});
  GameObject& body = s.CreateObject(name + "Body", &car);
  body.SetTag(bodyTag);
  BoxCollider& box = body.AddComponent<BoxCollider>();
  box.size = {2.0f, 1.0f, 4.0f};
  return car;
}

// Registers the scene builder once, but Build runs again at each load, so a test may call Start
// repeatedly or register its own variant of Race. Loading keeps static state, which is why
// TearDown resets it for the next test.
class FinishLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.engine().RegisterScene("Loader", [](Scene&) {});
    h.engine().RegisterScene("Race", [this](Scene& s) { Build(s); });
  }
  void TearDown() override { Loading::Reset(); }
  void Build(Scene& s) {
    // Clears what the previous load left. Without this the ui vector would grow by three at each
    // load and keep pointers to destroyed objects in front of the new ones.
    rig = {};
    rig.services = test::BuildServices(s);
    auto hidden = [&s](const std::string& name) {
      GameObject& o = s.CreateObject(name);
      o.SetActive(false);
      return &o;
    };
    rig.winClip = AudioClip::FromSamples("win", 8000, 1, std::vector<float>(8000, 0.0f));
    rig.loseClip = AudioClip::FromSamples("lose", 8000, 1, std::vector<float>(8000, 0.0f));

    // Same tags as the real car, created earlier but switched off. A search by tag that took the
    // first match without regard to its active state would pick this one.
    rig.spareModel = &Car(s, "SpareModel", "Player", "PlayerCar", -2.0f);
    rig.spareModel->SetActive(false);
    rig.player = &Car(s, "PlayerModel", "Player", "PlayerCar", -2.0f);
    rig.playerCar = &rig.player->AddComponent<ZR_DragCarController>();
    rig.player->AddComponent<ScrollCarEnv>();
    rig.enemy = &Car(s, "EnemyModel", "Enemy", "EnemyCar", 2.0f);
    rig.enemyCar = &rig.enemy->AddComponent<ZR_DragAIController>();

    rig.meter = &s.CreateObject("Meter").AddComponent<MeterScript>();
    rig.enemyMeter = &s.CreateObject("EnemyMeter").AddComponent<EnemyMeterScript>();
    rig.timer = &s.CreateObject("Timer").AddComponent<RaceTimer>();
    rig.finishCam = hidden("FinishCam");
    rig.statsCam = hidden("StatsCam");
    rig.gameStats = hidden("GameStats");
    rig.winSprite = hidden("WinSprite");
    rig.loseSprite = hidden("LoseSprite");
    rig.background = hidden("FinishBackground");
    rig.pauseButton = &s.CreateObject("PauseButton");
    for (int i = 0; i < 3; ++i) rig.ui.push_back(&s.CreateObject("Control" + std::to_string(i)));
    GameObject& engineAudio = s.CreateObject("EngineAudio");
    engineAudio.SetTag("EngineAudio");
    rig.engineAudio = &engineAudio.AddComponent<AudioSource>();
    GameObject& mainCam = s.CreateObject("Main Camera");
    mainCam.SetTag("MainCamera");
    rig.mainCamera = &mainCam.AddComponent<Camera>();
    GameObject& pivot = s.CreateObject("Pivot");
    rig.pivot = &pivot.AddComponent<Animation>();
    rig.pivot->AddClip(AnimationClip::Create("Orbit", 10.0f, WrapMode::Loop));

    // Makes both triggers with identical links, so a difference in their behaviour comes from
    // camTrigger alone. The box is 1 deep and 20 wide, wide enough for the cars at x = -2 and x =
    // 2. The audio source is kept for the finish line, the one expected to play the result clip.
    auto line = [&](const std::string& name, float z, bool cam) {
      GameObject& o = s.CreateObject(name);
      o.transform().SetPosition({0.0f, 0.0f, z});
      BoxCollider& box = o.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {20.0f, 5.0f, 1.0f};
      AudioSource& audio = o.AddComponent<AudioSource>();
      FinishLine& f = o.AddComponent<FinishLine>();
      f.camTrigger = cam;
      f.FinishCam = rig.finishCam;
      f.myMeter = rig.meter;
      f.EnemyMeter = rig.enemyMeter;
      f.MeterSpeed = 2.5f;
      f.WinClip = rig.winClip;
      f.LoseClip = rig.loseClip;
      f.UIContents = rig.ui;
      f.FinishBackground = rig.background;
      f.WinSprite = rig.winSprite;
      f.LoseSprite = rig.loseSprite;
      f.GameStats = rig.gameStats;
      f.StatsCam = rig.statsCam;
      f.Timer = rig.timer;
      f.AdDelay = 2.0f;
      f.PauseButton = rig.pauseButton;
      if (!cam) rig.finishAudio = &audio;
      return &f;
    };
    rig.camTrigger = line("CameraTrigger", kCameraZ, true);
    rig.finish = line("FinishLine", kFinishZ, false);
  }
  void Start(const char* raceType) {
    // The timed reward outlives scenes; each race here gets a fresh one.
    if (RewardTimer* kept = race::FindRewardTimer(h.engine())) h.engine().Destroy(kept->gameObject());
    // The race record goes in before the load because components may read it as they start; the
    // two frames afterwards let them do so.
    R::RaceType = raceType;
    R::SelectedSeason = 1;
    R::PlayerCarName = "Vexa GT";
    h.Load("Race");
    h.RunFrames(2);
    rig.timer->StartTimer();
    // Raised by hand so that a test can see the crossing take them down again.
    rig.meter->isAccel = true;
    rig.meter->isTriggered = true;
  }
  // Puts the car's body inside the trigger at `z` and lets a fixed step see it.
  void Cross(GameObject* car, float z) {
    // Keeps x and y, so the car stays in its lane. The car jumps straight to z, which means that a
    // test going to the finish skips the camera trigger on the way.
    glm::vec3 p = car->transform().position();
    car->transform().SetPosition({p.x, p.y, z});
    h.RunFrames(2);
  }

  test::Harness h;
  FinishRig rig;
};

TEST_F(FinishLineTest, FindsTheActivePlayerCarAndThePivot) {
  Start("StreetRace");
  EXPECT_EQ(rig.finish->Player, rig.player);
  EXPECT_EQ(rig.finish->CamPivot, &h.Object("Pivot"));
}

TEST_F(FinishLineTest, FallsBackToTheActivatorsCar) {
  // Registering Race again replaces the builder from SetUp. With the tag removed here and the
  // spare model switched off, no active object has the player tag, and the car has to come from
  // the activator: PlayerIndex 0 picks the first entry of Cars.
  h.engine().RegisterScene("Race", [this](Scene& s) {
    Build(s);
    rig.player->SetTag("Untagged");
    CarActivator& a = s.CreateObject("PlayerActivator").AddComponent<CarActivator>();
    a.Cars = {rig.player};
    rig.finish->PlayerActivator = &a;
  });
  R::PlayerIndex = 0;
  Start("StreetRace");
  EXPECT_EQ(rig.finish->Player, rig.player);
  // Finding the car is not enough; the crossing must also act on the controller found this way.
  Cross(rig.player, kFinishZ);
  EXPECT_TRUE(rig.playerCar->isHandbrake);
}

TEST_F(FinishLineTest, PlayerFirstWins) {
  Start("StreetRace");
  h.RunFor(3.0);
  Cross(rig.player, kFinishZ);
  FinishLine& f = *rig.finish;
  EXPECT_EQ(f.RaceResult, "Win");
  EXPECT_TRUE(f.win);
  EXPECT_TRUE(R::isRaceWon);
  EXPECT_TRUE(rig.winSprite->activeSelf());
  EXPECT_FALSE(rig.loseSprite->activeSelf());
  EXPECT_TRUE(rig.playerCar->isHandbrake);
  EXPECT_FALSE(rig.enemyCar->isHandbrake);  // the opponent brakes at its own crossing
  EXPECT_FALSE(rig.meter->isAccel);
  EXPECT_TRUE(rig.meter->RaceEnded);
  EXPECT_FALSE(rig.meter->isTriggered);
  EXPECT_FLOAT_EQ(rig.meter->MeterSpeed, 2.5f);
  EXPECT_TRUE(rig.enemyMeter->RaceEnded);
  EXPECT_FLOAT_EQ(rig.enemyMeter->MeterSpeed, 2.5f);
  EXPECT_FALSE(rig.pauseButton->activeSelf());
  EXPECT_FALSE(rig.pivot->isPlaying());
  EXPECT_FALSE(rig.timer->start);
  ASSERT_TRUE(R::RaceTime.has_value());
  // The third field is tenths padded to two digits. The 3.0 s run plus the frames of the crossing
  // stays below 3.1 s, so the tenth is still 0.
  EXPECT_EQ(*R::RaceTime, "00:03:00");
  EXPECT_EQ(h.prefs().GetString("Car+Vexa GT_LastRunTime"), "00:03:00");

  // From here the closing steps are pinned between two moments, counted from the crossing and
  // leaving out its frames. The background is still hidden at 0.9 s and shown at 1.1 s, when the
  // controls and the engine sound are gone too. The result clip has started by 1.6 s, and the
  // summary with its camera is up by 4.1 s.
  h.RunFor(0.9);
  EXPECT_FALSE(rig.background->activeSelf());
  EXPECT_TRUE(rig.ui[0]->activeSelf());
  h.RunFor(0.2);
  EXPECT_TRUE(rig.background->activeSelf());
  EXPECT_TRUE(rig.engineAudio->mute);
  for (GameObject* o : rig.ui) EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(rig.finishAudio->oneShotCount(), 0);
  h.RunFor(0.5);
  EXPECT_EQ(rig.finishAudio->oneShotCount(), 1);
  EXPECT_FALSE(rig.gameStats->activeSelf());
  h.RunFor(2.5);
  EXPECT_TRUE(rig.gameStats->activeSelf());
  EXPECT_TRUE(rig.statsCam->activeSelf());
  EXPECT_FALSE(rig.finishCam->activeSelf());
  // An ordinary race stays in its scene with the summary open; leaving by itself is for the
  // tutorial.
  EXPECT_EQ(h.engine().activeScene()->name(), "Race");
}

TEST_F(FinishLineTest, ReportsWonRankingAndStreetRacesToTheTimedReward) {
  struct Case {
    const char* raceType;
    bool playerFirst;
    bool ranking;
    bool street;
  };
  // A flag needs both the matching race type and a win. Boss and most wanted races set neither,
  // even when won, and a lost ranking or street race counts for nothing.
  const Case cases[] = {
      {"RankingRace", true, true, false}, {"StreetRace", true, false, true},   {"BossRace", true, false, false},
      {"MostWanted", true, false, false}, {"RankingRace", false, false, false}, {"StreetRace", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.raceType) + (c.playerFirst ? " won" : " lost"));
    Start(c.raceType);
    // Taken after Start, since each round of the loop destroys the old reward object and builds a
    // new one. That also keeps a flag set by one case out of the next.
    RewardTimer& reward = *rig.services.reward;
    EXPECT_EQ(rig.finish->rewardTimer, &reward);
    if (!c.playerFirst) Cross(rig.enemy, kFinishZ);
    Cross(rig.player, kFinishZ);
    EXPECT_EQ(reward.RankingPlayed, c.ranking);
    EXPECT_EQ(reward.StreetRacePlayed, c.street);
    // One call per race, whatever its type or result.
    EXPECT_EQ(rig.services.bottomProbe->playedOut, 1);
  }
}

TEST_F(FinishLineTest, ShowsTheStripAtTheStartAndTheInterstitialAfterTheDelay) {
  // Starts with the strip hidden, so finding it active after Start proves that the race itself
  // switched it on.
  h.engine().RegisterScene("Race", [this](Scene& s) {
    Build(s);
    rig.services.bottom->SetActive(false);
  });
  Start("StreetRace");
  EXPECT_TRUE(rig.services.bottom->activeSelf());
  HouseAds& ads = test::HouseAdsOf(h.engine());
  // Waits for the ad before crossing. Otherwise a slow load could be mistaken for the delay, and
  // nothing showing at 1.9 s would prove little.
  ASSERT_TRUE(h.RunUntil([&] { return rig.services.ads->interstitial && rig.services.ads->interstitial->CanShowAd(); },
                         5.0, "an interstitial loaded"));
  Cross(rig.player, kFinishZ);
  h.RunFor(1.9);  // AdDelay 2 s
  EXPECT_EQ(ads.showing(), HouseAds::Showing::Nothing);
  h.RunFor(0.2);
  EXPECT_EQ(ads.showing(), HouseAds::Showing::Interstitial);
}

TEST_F(FinishLineTest, OpponentFirstLosesButTheTimerRunsUntilThePlayerCrosses) {
  Start("RankingRace");
  h.RunFor(2.0);
  Cross(rig.enemy, kFinishZ);
  FinishLine& f = *rig.finish;
  EXPECT_EQ(f.RaceResult, "Lose");
  EXPECT_FALSE(f.win);
  EXPECT_TRUE(rig.enemyCar->isHandbrake);
  // Nothing else yet: the player races on.
  EXPECT_FALSE(rig.playerCar->isHandbrake);
  EXPECT_TRUE(rig.timer->start);
  EXPECT_FALSE(rig.loseSprite->activeSelf());
  EXPECT_TRUE(rig.pauseButton->activeSelf());
  EXPECT_FALSE(rig.meter->RaceEnded);
  // Longer than the roughly 4 s a player's crossing needs to open the summary, so an opponent's
  // crossing that had started the same sequence would be noticed here.
  h.RunFor(4.5);
  EXPECT_FALSE(rig.gameStats->activeSelf());
  EXPECT_TRUE(rig.timer->start);

  // The clock stores a season best when this flag is set as it stops. The crossing therefore has
  // to clear it before stopping the clock, or the lost run would be saved as a best time; the
  // missing season key below checks that order.
  R::isRaceWon = true;  // left over from an earlier race
  Cross(rig.player, kFinishZ);
  EXPECT_EQ(f.RaceResult, "Lose");
  EXPECT_FALSE(R::isRaceWon);
  EXPECT_TRUE(rig.loseSprite->activeSelf());
  EXPECT_FALSE(rig.winSprite->activeSelf());
  EXPECT_TRUE(rig.playerCar->isHandbrake);
  EXPECT_FALSE(rig.timer->start);
  ASSERT_TRUE(R::RaceTime.has_value());
  // 2.0 s, then 4.5 s, plus a few frames for the two crossings, makes a little over 6.5 s and so
  // tenth 5. A clock stopped by the opponent would read 00:02:00.
  EXPECT_EQ(*R::RaceTime, "00:06:05");  // the player's own run
  EXPECT_FALSE(h.prefs().HasKey("Season_1_Besttime"));
  h.RunFor(1.6);
  EXPECT_EQ(rig.finishAudio->oneShotCount(), 1);
  h.RunFor(2.5);
  EXPECT_TRUE(rig.gameStats->activeSelf());
}

TEST_F(FinishLineTest, CameraTriggerOnlySwitchesCameras) {
  Start("StreetRace");
  // The opponent passes through first and must not trigger the switch, which belongs to the
  // player's camera.
  Cross(rig.enemy, kCameraZ);
  EXPECT_FALSE(rig.enemyCar->isHandbrake);
  EXPECT_FALSE(rig.finishCam->activeSelf());
  Cross(rig.player, kCameraZ);
  EXPECT_TRUE(rig.finishCam->activeSelf());
  EXPECT_FALSE(rig.mainCamera->enabled());
  for (GameObject* o : rig.ui) EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(rig.camTrigger->RaceResult, "NoResult");
  EXPECT_EQ(rig.finish->RaceResult, "NoResult");
  EXPECT_FALSE(rig.playerCar->isHandbrake);
  EXPECT_TRUE(rig.timer->start);
  EXPECT_TRUE(rig.pauseButton->activeSelf());
  EXPECT_FALSE(rig.meter->RaceEnded);
  // Again longer than the whole closing sequence, so a delayed step started by mistake would have
  // shown up.
  h.RunFor(5.0);
  EXPECT_FALSE(rig.gameStats->activeSelf());
  EXPECT_FALSE(rig.background->activeSelf());
}

TEST_F(FinishLineTest, TutorialRaceWritesTheFirstRunFlagsAndGoesBackToTheMenu) {
  // A win clears both flags to 0. A loss leaves isFirstRun unwritten and sets isFirstRunFailed to
  // 1, so the two outcomes can be told apart later.
  struct Case {
    bool playerFirst;
    int isFirstRun;        // -1: not written
    int isFirstRunFailed;
  };
  for (const Case& c : {Case{true, 0, 0}, Case{false, -1, 1}}) {
    SCOPED_TRACE(c.playerFirst ? "won" : "lost");
    h.prefs().DeleteAll();
    // Starts from the opposite of the expected value, so a run that writes nothing fails the check
    // at the end.
    h.prefs().SetInt("isFirstRunFailed", c.playerFirst ? 1 : 0);
    Start("FirstRun");
    // A different level beforehand, so that Garage below must have been set by the finish.
    Loading::Level = "Miami_Drag";
    h.RunFor(1.0);
    if (!c.playerFirst) Cross(rig.enemy, kFinishZ);
    Cross(rig.player, kFinishZ);
    // With the crossing frames this is just under 4 s: still in the race and nothing written yet.
    // The next 0.2 s passes that mark, and the flags and the scene change must both be there.
    h.RunFor(3.9);
    EXPECT_EQ(h.engine().activeScene()->name(), "Race");
    EXPECT_FALSE(h.prefs().HasKey("isFirstRun"));
    h.RunFor(0.2);
    EXPECT_EQ(h.engine().activeScene()->name(), "Loader");
    EXPECT_EQ(Loading::Level, "Garage");
    // Only preferences and static fields are read from here on, because the objects in rig went
    // with the race scene.
    EXPECT_EQ(h.prefs().HasKey("isFirstRun"), c.isFirstRun >= 0);
    if (c.isFirstRun >= 0) {
      EXPECT_EQ(h.prefs().GetInt("isFirstRun"), c.isFirstRun);
    }
    EXPECT_EQ(h.prefs().GetInt("isFirstRunFailed"), c.isFirstRunFailed);
    EXPECT_FALSE(h.prefs().HasKey("Car+Vexa GT_LastRunTime"));
    EXPECT_FALSE(h.prefs().HasKey("Season_1_Besttime"));
    EXPECT_FALSE(h.prefs().HasKey("Season_1_BesttimeString"));
  }
}

TEST_F(FinishLineTest, TutorialRaceOpensNoSummary) {
  Start("FirstRun");
  GameObject* stats = rig.gameStats;
  bool summaryShown = false;
  Cross(rig.player, kFinishZ);
  h.RunUntil(
      [&] {
        // The scene name is tested first because stats points into the race scene and is no longer
        // valid once that is replaced. Looking at each poll also catches a summary that opens
        // briefly and closes again.
        if (h.engine().activeScene()->name() != "Race") return true;
        summaryShown = summaryShown || stats->activeSelf();
        return false;
      },
      5.0);
  EXPECT_FALSE(summaryShown);
}

}  // namespace
}  // namespace zr::test
