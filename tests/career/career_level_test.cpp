// A career level reads its ladder progress from the saved state (creating what is missing), shows
// each slot's character, rates the current boss against the player's car, and moves along the
// ladder; a damaged stored slot never indexes outside the ladder.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "career/career_data.h"
#include "career/my_boss_specifications.h"
#include "career/oponent.h"
#include "cars/cars_manager.h"
#include "profile/saved_keys.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// One career level, configured from the shipped career file, on its own object in a one-scene
// world, with a car catalogue that is only ever asked for its current score.
class CareerLevel : public ::testing::Test {
 protected:
  static constexpr int kLevel = 2;

  void SetUp() override {
    auto career = LoadCareer(DataPath("career.json"), 25);
    ASSERT_TRUE(career.ok()) << career.error();
    data_ = career.value().levels[kLevel - 1];
    h_.engine().RegisterScene("S", [this](Scene& s) {
      level_ = &s.CreateObject("Level").AddComponent<MyBossSpecifications>();
      ConfigureLevel(*level_, data_);
      level_->carsmanager = &cars_;
    });
  }

  PrefStore& prefs() { return h_.prefs(); }
  MyBossSpecifications& Load() {
    h_.Load("S");
    return *level_;
  }
  int Band(int carScore) {
    cars_.C_CarScore = carScore;
    return level_->DifficulityLevelCalculation();
  }

  test::Harness h_{1, false};
  CareerLevelData data_;
  CarsManager cars_;
  MyBossSpecifications* level_ = nullptr;
};

TEST_F(CareerLevel, FreshInstallStartsAtTheFirstSlotAndCreatesEveryProgressKey) {
  MyBossSpecifications& level = Load();
  EXPECT_EQ(level.CurrentOponent, 0);
  EXPECT_FALSE(level.isFinished);
  for (int k = 0; k < kBossSlots; ++k) {
    EXPECT_FALSE(level.OponenetsBeat[k]) << k;
    ASSERT_TRUE(prefs().HasKey(keys::BossBeated(kLevel, k))) << k;
    EXPECT_EQ(prefs().GetInt(keys::BossBeated(kLevel, k)), 0);
  }
  for (const std::string& key : {keys::LevelCurrentOponent(kLevel), keys::LevelFinished(kLevel)}) {
    ASSERT_TRUE(prefs().HasKey(key)) << key;
    EXPECT_EQ(prefs().GetInt(key), 0) << key;
  }
  // Only this level's keys: another level's progress is not touched.
  EXPECT_FALSE(prefs().HasKey(keys::LevelCurrentOponent(kLevel + 1)));
  EXPECT_TRUE(h_.problems().empty());
}

TEST_F(CareerLevel, ReadsSavedProgressAndTheFinishedFlagEachTimeItShows) {
  prefs().SetInt(keys::LevelCurrentOponent(kLevel), 4);
  for (int k = 0; k < 4; ++k) prefs().SetInt(keys::BossBeated(kLevel, k), 1);
  prefs().SetInt(keys::BossBeated(kLevel, 6), 2);  // only 1 means beaten
  MyBossSpecifications& level = Load();
  EXPECT_EQ(level.CurrentOponent, 4);
  for (int k = 0; k < kBossSlots; ++k) EXPECT_EQ(level.OponenetsBeat[k], k < 4) << k;
  EXPECT_EQ(prefs().GetInt(keys::BossBeated(kLevel, 6)), 2);
  EXPECT_FALSE(level.isFinished);

  level.gameObject().SetActive(false);
  prefs().SetInt(keys::LevelFinished(kLevel), 1);
  level.gameObject().SetActive(true);
  EXPECT_TRUE(level.isFinished);
}

struct CharacterRow {
  Oponent oponent;
  int ID;
  const char* name;
  int age;
  const char* profession;
  const char* driveStyle;
  const char* strength;
};

TEST_F(CareerLevel, EachSlotShowsItsCharactersRow) {
  const std::vector<CharacterRow> rows = {
      {Oponent::DaraQuill, 1, "Dara Quill", 18, "Gamer", "Rash", "Over Taking"},
      {Oponent::NicoFerrand, 2, "Nico Ferrand", 28, "Zombie Killer", "Rash", "Drag"},
      {Oponent::JessaMarlow, 3, "Jessa Marlow", 20, "Computer Engineer", "Drifting", "Steer"},
      {Oponent::OrinVasque, 4, "Orin Vasque", 21, "Hacker", "Organized", "Stealth"},
      {Oponent::KaelBrannock, 5, "Kael Brannock", 28, "Banker", "Organized", "Speed"},
  };
  // Slot k and slot k + 5 hold the same character; slot 9 holds a value that names nobody.
  for (int k = 0; k < kBossSlots; ++k) data_.bosses[k].oponent = rows[k % 5].oponent;
  data_.bosses[9].oponent = static_cast<Oponent>(7);
  h_.engine().RegisterScene("S", [this](Scene& s) {
    level_ = &s.CreateObject("Level").AddComponent<MyBossSpecifications>();
    ConfigureLevel(*level_, data_);
    level_->OponentsName[9] = "kept";
    level_->OponentsID[9] = 99;
  });
  MyBossSpecifications& level = Load();
  for (int k = 0; k < 9; ++k) {
    const CharacterRow& r = rows[k % 5];
    SCOPED_TRACE(testing::Message() << "slot " << k);
    EXPECT_EQ(level.OponentsID[k], r.ID);
    EXPECT_EQ(level.OponentsName[k], r.name);
    EXPECT_EQ(level.OponentsAge[k], r.age);
    EXPECT_EQ(level.OponentsProfession[k], r.profession);
    EXPECT_EQ(level.OponentsDriveStyle[k], r.driveStyle);
    EXPECT_EQ(level.OponentsStrenght[k], r.strength);
    EXPECT_EQ(level.OponentsRideName[k], data_.bosses[k].OponentsRideName);
    EXPECT_EQ(level.ChalangeStrings[k], data_.bosses[k].ChalangeStrings);
  }
  EXPECT_EQ(level.OponentsName[9], "kept");
  EXPECT_EQ(level.OponentsID[9], 99);
}

struct BandCase {
  int score, ride;
  bool upgradeBefore;
  int band;
  bool upgradeAfter;
};

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << "score " << c.score << " of ride " << c.ride << (c.upgradeBefore ? " after an upgrade hint" : "");
}

TEST_F(CareerLevel, DifficultyBandsAtTheirEdges) {
  const std::vector<BandCase> cases = {
      {100, 100, true, 0, false},   // equal: no upgrade
      {150, 100, true, 0, false},
      {99, 100, true, 0, false},
      {95, 100, true, 0, false},    // 95 %
      {94, 100, true, 1, false},
      {88, 100, true, 1, false},    // 88 %
      {87, 100, false, 2, true},
      {75, 100, false, 2, true},    // 75 %
      {749, 1000, false, 3, true},  // 74.9 %
      {1, 100, false, 3, true},     // 1 %
      {1, 200, true, 0, true},      // below 1 %: the hint stays as it was
      {0, 100, true, 0, true},
      {0, 100, false, 0, false},
      {0, 0, true, 0, false},       // no ride level: at or above it
      {5, -10, true, 0, false},
      {-5, 0, true, 0, true},
  };
  MyBossSpecifications& level = Load();
  level.CurrentOponent = 3;
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c));
    level.OponentRidelvl[3] = c.ride;
    level.isUpgradeReq = c.upgradeBefore;
    EXPECT_EQ(Band(c.score), c.band);
    EXPECT_EQ(level.isUpgradeReq, c.upgradeAfter);
    EXPECT_EQ(level.LastCarScore(), c.score);
  }
}

TEST_F(CareerLevel, RatesTheCurrentSlotAndForgetsTheHintOnceTheCarIsUpgraded) {
  MyBossSpecifications& level = Load();
  level.OponentRidelvl[0] = 1000;
  level.OponentRidelvl[5] = 200;
  level.CurrentOponent = 5;
  EXPECT_EQ(Band(140), 3);  // 70 %
  EXPECT_TRUE(level.isUpgradeReq);
  EXPECT_EQ(Band(200), 0);
  EXPECT_FALSE(level.isUpgradeReq);
}

TEST_F(CareerLevel, BeatingBossesMovesAlongTheLadderAndCompletingSavesTheLevel) {
  prefs().SetInt(keys::LevelCurrentOponent(kLevel), 8);
  MyBossSpecifications& level = Load();
  level.OponentDefaeted();
  EXPECT_EQ(level.CurrentOponent, 9);
  EXPECT_TRUE(level.OponenetsBeat[8]);
  EXPECT_FALSE(level.OponenetsBeat[9]);
  EXPECT_EQ(prefs().GetInt(keys::OponentBeated(kLevel, 8)), 1);
  // The ladder's saved progress is the race summary's to write.
  EXPECT_EQ(prefs().GetInt(keys::LevelCurrentOponent(kLevel)), 8);
  EXPECT_EQ(prefs().GetInt(keys::BossBeated(kLevel, 8)), 0);

  level.OponentDefaeted();
  EXPECT_EQ(level.CurrentOponent, 10);
  EXPECT_TRUE(level.OponenetsBeat[9]);
  EXPECT_EQ(prefs().GetInt(keys::OponentBeated(kLevel, 9)), 1);

  level.LevelComplete();
  EXPECT_TRUE(level.isFinished);
  EXPECT_EQ(prefs().GetInt(keys::LevelFinished(kLevel)), 1);
  EXPECT_TRUE(Load().isFinished);  // and again when the menu scene comes back
}

// A stored slot outside the ladder stands in for its nearest slot wherever it picks one, and is
// left in the store as it was.
TEST_F(CareerLevel, OutOfRangeStoredSlotFallsBackToTheNearestSlot) {
  struct Case {
    int stored, slot;
  };
  for (const Case& c : std::vector<Case>{{12, 9}, {-3, 0}}) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored);
    prefs().DeleteAll();
    prefs().SetInt(keys::LevelCurrentOponent(kLevel), c.stored);
    MyBossSpecifications& level = Load();
    EXPECT_TRUE(h_.Logged("stored current slot " + std::to_string(c.stored)));
    EXPECT_EQ(level.CurrentSlot(), c.slot);
    for (int k = 0; k < kBossSlots; ++k) level.OponentRidelvl[k] = k == c.slot ? 100 : 1000;
    EXPECT_EQ(Band(80), 2);
    level.OponentDefaeted();
    EXPECT_TRUE(level.OponenetsBeat[c.slot]);
    EXPECT_EQ(prefs().GetInt(keys::OponentBeated(kLevel, c.slot)), 1);
    EXPECT_EQ(level.CurrentOponent, c.slot + 1);
    EXPECT_EQ(prefs().GetInt(keys::LevelCurrentOponent(kLevel)), c.stored);
  }
}

TEST(CareerLevelIndex, ClampsLevelNumbersToTheFiveLevels) {
  test::Harness h(1, false);
  struct Case {
    int level, index;
    bool warned;
  };
  for (const Case& c : std::vector<Case>{{1, 0, false}, {5, 4, false}, {0, 0, true}, {6, 4, true}, {-7, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    const std::size_t before = h.problems().size();
    EXPECT_EQ(CareerLevelIndex(c.level), c.index);
    EXPECT_EQ(h.problems().size() > before, c.warned);
  }
}

}  // namespace
}  // namespace zr::test
