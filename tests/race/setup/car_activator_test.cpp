// Which car each activator switches on from the mission record, and what it tells the rest.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/engine.h"
#include "profile/mission_manager.h"
#include "race/setup/activated_car.h"
#include "race/setup/car_activator.h"
#include "race/setup/services_rig.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Pointers into the loaded scene, which owns the objects; they are good only while the harness
// that loaded it lives.
struct Rig {
  std::vector<GameObject*> cars;
  std::vector<GameObject*> cops;
  CarActivator* activator = nullptr;
  ActivatedCar* holder = nullptr;
  Animation* cinematics = nullptr;
};

// Entry i belongs to season i + 1: the police car's name, then the category letter written for
// both the player and the opponent.
const std::vector<std::pair<std::string, std::string>> kCopNames = {
    {"Vexa Patrol", "D"}, {"Strata Interceptor", "E"}, {"Halcyon Pursuit", "F"}, {"Noctis Enforcer", "G"},
    {"Aurex Marshal", "H"}};

// `cars` inactive car models, `cops` police cars and one activator (with its holder) built after them.
void Build(test::Harness& h, Rig& rig, bool isAI, int cars, int cops,
           std::vector<std::pair<std::string, std::string>> copNames = kCopNames) {
  // The builder keeps a reference to rig and copies the rest, so rig must live as long as the
  // scene can be built.
  h.engine().RegisterScene("Race", [&rig, isAI, cars, cops, copNames](Scene& s) {
    // Cleared first, so that building the scene again does not add to pointers from the last one.
    rig = {};
    for (int i = 0; i < cars; ++i) {
      GameObject& car = s.CreateObject("Car" + std::to_string(i));
      car.SetTag(isAI ? "Enemy" : "Player");
      // Cars start switched off, so one found active was switched on by the activator.
      car.SetActive(false);
      rig.cars.push_back(&car);
    }
    for (int i = 0; i < cops; ++i) {
      GameObject& cop = s.CreateObject("Cop" + std::to_string(i));
      // Police cars carry the player's tag because the player drives them in a chase.
      cop.SetTag("Player");
      cop.SetActive(false);
      rig.cops.push_back(&cop);
    }
    GameObject& cin = s.CreateObject("Cinematics");
    rig.cinematics = &cin.AddComponent<Animation>();
    // With automatic play off, a playing "Effect" clip must have been started by the activator.
    rig.cinematics->playAutomatically = false;
    rig.cinematics->AddClip(AnimationClip::Create("Effect", 2.0f));
    GameObject& o = s.CreateObject(isAI ? "EnemyActivator" : "PlayerActivator");
    rig.activator = &o.AddComponent<CarActivator>();
    rig.activator->isAI = isAI;
    rig.activator->Cars = rig.cars;
    rig.activator->CopCars = rig.cops;
    rig.activator->Cinematics = &cin;
    rig.activator->CopNames = copNames;
    // The holder sits on the activator's own object, which is where the chosen car is reported.
    rig.holder = &o.AddComponent<ActivatedCar>();
  });
  h.Load("Race");
}

// Index of the one active object, -1 if none is active and -2 if several are, so a comparison with
// an index also proves that the others are off.
int ActiveIndex(const std::vector<GameObject*>& list) {
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->activeSelf()) {
      if (found >= 0) return -2;  // more than one
      found = static_cast<int>(i);
    }
  return found;
}

// CarActivator keeps static state that outlives a harness, so it is reset before and after each
// test; tests that loop over several harnesses may reset it again between rounds.
class CarActivatorTest : public ::testing::Test {
 protected:
  void SetUp() override { CarActivator::ResetStatics(); }
  void TearDown() override { CarActivator::ResetStatics(); }
  test::Harness h;
  Rig rig;
};

TEST_F(CarActivatorTest, ActivatesTheRecordsCarAndTellsTheHolder) {
  struct Case {
    bool isAI;
    const char* raceType;
    int index;
    int cars;
    int expected;  // entry switched on (after any fallback)
    bool warns;
  };
  // Index 13 of 14 is the last valid entry, while 5 of 5 is one past the end. That one, -1 and 40
  // all fall back to entry 0 with a warning. The MostWanted row is for the opponent, who still
  // takes an ordinary car in a chase.
  const Case cases[] = {
      {false, "StreetRace", 3, 5, 3, false}, {false, "BossRace", 0, 5, 0, false},
      {true, "RankingRace", 4, 5, 4, false}, {true, "MostWanted", 2, 5, 2, false},
      {false, "FirstRun", 13, 14, 13, false}, {false, "StreetRace", 5, 5, 0, true},
      {false, "StreetRace", -1, 5, 0, true},  {true, "StreetRace", 40, 5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isAI ? "opponent " : "player ") + c.raceType + " index " + std::to_string(c.index));
    // A new harness for each case, so a warning logged by one case is not found by the next.
    test::Harness local;
    CarActivator::ResetStatics();
    MissionManager::RaceType = c.raceType;
    (c.isAI ? MissionManager::EnemyIndex : MissionManager::PlayerIndex) = c.index;
    Rig r;
    Build(local, r, c.isAI, c.cars, 3);
    EXPECT_EQ(ActiveIndex(r.cars), c.expected);
    // Three police cars are in the scene, and none may wake in these cases, the opponent's chase
    // included.
    EXPECT_EQ(ActiveIndex(r.cops), -1);
    ASSERT_NE(r.activator->ActivatedCar, nullptr);
    EXPECT_EQ(r.activator->ActivatedCar, r.cars[static_cast<size_t>(c.expected)]);
    EXPECT_EQ(r.holder->ActiveCar, r.activator->ActivatedCar);
    // The static id holds the entry really used: after a fallback it is 0, not the index in the
    // record.
    EXPECT_EQ(c.isAI ? CarActivator::EnemyCar_ID : CarActivator::PlayerCar_ID, c.expected);
    EXPECT_EQ(local.Logged("out of range"), c.warns);
  }
}

TEST_F(CarActivatorTest, OpponentClearsTheCopFlagLeftByAChase) {
  // Stands for the flag a previous chase left set; an opponent in a street race has to clear it.
  CarActivator::isCop = true;
  MissionManager::RaceType = "StreetRace";
  Build(h, rig, true, 3, 3);
  EXPECT_FALSE(CarActivator::isCop);
}

// The opponent's activator clears the flag in other races, so in a chase it must leave it alone,
// whether it wakes before or after the player's.
TEST_F(CarActivatorTest, ChaseSetsTheCopFlagWhicheverActivatorWakesFirst) {
  for (bool playerFirst : {true, false}) {
    SCOPED_TRACE(playerFirst ? "player first" : "opponent first");
    test::Harness local;
    CarActivator::ResetStatics();
    MissionManager::RaceType = "MostWanted";
    MissionManager::SelectedSeason = 2;
    local.engine().RegisterScene("Race", [playerFirst](Scene& s) {
      std::vector<GameObject*> cars;
      for (int i = 0; i < 3; ++i) {
        cars.push_back(&s.CreateObject("Car" + std::to_string(i)));
        cars.back()->SetActive(false);
      }
      auto activator = [&](bool isAI) {
        GameObject& o = s.CreateObject(isAI ? "EnemyActivator" : "PlayerActivator");
        CarActivator& a = o.AddComponent<CarActivator>();
        a.isAI = isAI;
        a.Cars = cars;
        a.CopCars = cars;
        a.CopNames = kCopNames;
        o.AddComponent<ActivatedCar>();
      };
      // The argument is isAI: with playerFirst true, the first call builds the player's activator
      // and the second the opponent's.
      activator(!playerFirst);
      activator(playerFirst);
    });
    local.Load("Race");
    EXPECT_TRUE(CarActivator::isCop);
    // Season 2 picks entry 1.
    EXPECT_EQ(MissionManager::PlayerCarName, kCopNames[1].first);
  }
}

// In a chase the season, not the car index, chooses the player's car: season 1 takes police car 0
// and season 5 takes police car 4. The entry's letter goes to the opponent's category as well.
TEST_F(CarActivatorTest, MostWantedDrivesTheSeasonsPoliceCarWithItsDataNames) {
  for (int season = 1; season <= 5; ++season) {
    SCOPED_TRACE("season " + std::to_string(season));
    test::Harness local;
    CarActivator::ResetStatics();
    MissionManager::RaceType = "MostWanted";
    MissionManager::SelectedSeason = season;
    // A valid index into the four ordinary cars, so finding none of them active shows that it was
    // passed over.
    MissionManager::PlayerIndex = 2;
    Rig r;
    Build(local, r, false, 4, 5);
    EXPECT_EQ(ActiveIndex(r.cops), season - 1);
    EXPECT_EQ(ActiveIndex(r.cars), -1);
    EXPECT_EQ(r.activator->copIdValue(), season - 1);
    EXPECT_TRUE(CarActivator::isCop);
    const auto& [name, letter] = kCopNames[static_cast<size_t>(season - 1)];
    EXPECT_EQ(MissionManager::PlayerCarName, name);
    EXPECT_EQ(MissionManager::PlayerCarCategory, letter);
    EXPECT_EQ(MissionManager::EnemyCarCategory, letter);
    // A police car sets no holder to fall back on, and the record's car index is untouched.
    EXPECT_EQ(r.activator->ActivatedCar, nullptr);
    EXPECT_EQ(r.holder->ActiveCar, nullptr);
    EXPECT_EQ(MissionManager::PlayerIndex, 2);
    EXPECT_TRUE(r.cinematics->IsPlaying("Effect"));
    EXPECT_TRUE(local.problems().empty());
  }
}

TEST_F(CarActivatorTest, MostWantedWithoutANameForTheSeasonLeavesTheRecord) {
  MissionManager::RaceType = "MostWanted";
  MissionManager::SelectedSeason = 4;
  MissionManager::PlayerCarName = "Launcher Car";
  MissionManager::PlayerCarCategory = "B";
  MissionManager::EnemyCarCategory = "C";
  // Three names for five police cars: season 4 finds car 3 but no entry 3 in the names. The car
  // still wakes, and the names already in the record stay.
  Build(h, rig, false, 2, 5, {kCopNames[0], kCopNames[1], kCopNames[2]});
  EXPECT_EQ(ActiveIndex(rig.cops), 3);
  EXPECT_EQ(MissionManager::PlayerCarName, "Launcher Car");
  EXPECT_EQ(MissionManager::PlayerCarCategory, "B");
  EXPECT_EQ(MissionManager::EnemyCarCategory, "C");
  EXPECT_TRUE(h.Logged("no police car name for season 4"));
}

TEST_F(CarActivatorTest, MostWantedSeasonOutsideTheListFallsBackToTheFirstPoliceCar) {
  // Seasons 0 and 6 give indexes -1 and 5, just outside a list of five at either end.
  for (int season : {0, 6}) {
    SCOPED_TRACE("season " + std::to_string(season));
    test::Harness local;
    MissionManager::RaceType = "MostWanted";
    MissionManager::SelectedSeason = season;
    Rig r;
    Build(local, r, false, 2, 5);
    EXPECT_EQ(ActiveIndex(r.cops), 0);
    EXPECT_EQ(MissionManager::PlayerCarName, kCopNames[0].first);
    EXPECT_TRUE(local.Logged("out of range"));
  }
}

// The opponent's activator asks for an ad as it wakes, but only if the manager has none ready, so
// a loaded one is not requested twice.
TEST_F(CarActivatorTest, OpponentStartsLoadingAnInterstitialUnlessOneIsReady) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "ready" : "not ready");
    test::Harness local;
    MissionManager::RaceType = "StreetRace";
    local.engine().RegisterScene("Race", [ready](Scene& s) {
      test::ServicesRig services = test::BuildServices(s);
      // Set while the scene is being built, before the activator looks at it.
      services.ads->IsInterstisialsAdReady = ready;
      GameObject& car = s.CreateObject("Car0");
      car.SetActive(false);
      GameObject& o = s.CreateObject("EnemyActivator");
      CarActivator& a = o.AddComponent<CarActivator>();
      a.isAI = true;
      a.Cars = {&car};
      o.AddComponent<ActivatedCar>();
    });
    local.Load("Race");
    // Counted before the ad manager's own start-up asks for one.
    EXPECT_EQ(test::HouseAdsOf(local.engine()).loadsRequested(), ready ? 0 : 1);
    EXPECT_TRUE(local.Object("Car0").activeSelf());
  }
}

// Build adds no ad services, so the ad request has nothing to go to; that is logged and must not
// stop the car from waking.
TEST_F(CarActivatorTest, OpponentWithoutAnAdManagerStillActivates) {
  MissionManager::RaceType = "StreetRace";
  Build(h, rig, true, 2, 0);
  EXPECT_TRUE(rig.cars[0]->activeSelf());
  EXPECT_TRUE(h.Logged("no ad manager"));
}

// With no entry 0 to fall back on, both the activator and the holder keep a null car.
TEST_F(CarActivatorTest, EmptyListWarnsAndActivatesNothing) {
  MissionManager::RaceType = "StreetRace";
  Build(h, rig, false, 0, 0);
  EXPECT_EQ(rig.activator->ActivatedCar, nullptr);
  EXPECT_EQ(rig.holder->ActiveCar, nullptr);
  EXPECT_TRUE(h.Logged("no cars"));
}

TEST_F(CarActivatorTest, HolderTakesACarByNameToo) {
  MissionManager::RaceType = "StreetRace";
  Build(h, rig, false, 3, 0);
  // The message is sent by method name and carries a string here, so the holder has to look the
  // car up in the scene.
  rig.holder->gameObject().SendMessage("GetCar", std::string("Car2"));
  EXPECT_EQ(rig.holder->ActiveCar, rig.cars[2]);
  rig.holder->gameObject().SendMessage("GetCar", std::string("NoSuchCar"));
  // A failed lookup clears the car found before instead of keeping it.
  EXPECT_EQ(rig.holder->ActiveCar, nullptr);
  EXPECT_TRUE(h.Logged("no object named NoSuchCar"));
}

}  // namespace
}  // namespace zr::test
