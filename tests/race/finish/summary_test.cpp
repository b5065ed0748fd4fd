// The race summary: what it shows and pays on opening, and what continue and retry write.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock/stored_moment.h"
#include "platform/clock/wall_clock.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "menus/loading.h"
#include "platform/ui/ui_label.h"
#include "profile/mission_manager.h"
#include "race/finish/summary.h"
#include "support/harness.h"

namespace zr::test {
namespace {

using R = MissionManager;

// Raw pointers into the objects of the loaded scene, which the scene creates and keeps. They go
// stale once another scene takes its place, so the builder in SetUp fills the rig afresh on each
// load of "Race".
struct SummaryRig {
  GameObject* panel = nullptr;
  Summary* summary = nullptr;
  GameObject* playerWin = nullptr;
  GameObject* enemyWin = nullptr;
  GameObject* retry = nullptr;
  GameObject* gameEndUI = nullptr;
  GameObject* bestTime = nullptr;
  GameObject* goldCollected = nullptr;
  std::vector<GameObject*> rows;
  std::vector<GameObject*> pictures;
  std::vector<GameObject*> copPictures;
  UILabel* playerName = nullptr;
  UILabel* playerScore = nullptr;
  UILabel* playerClass = nullptr;
  UILabel* enemyName = nullptr;
  UILabel* enemyScore = nullptr;
  UILabel* enemyClass = nullptr;
};

// Shared fixture of the summary tests. SetUp registers a scene builder and loads it. A test then
// sets the static MissionManager fields and the stored preferences, calls Open(), checks what the
// panel shows, and presses continue or retry to check what is written. The race's inputs are
// static, so they are not part of the rig, and tests that loop over cases set the fields they
// depend on again in each round.
class SummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Continue leads to this scene. It needs no content, but it has to be registered so that the
    // switch has somewhere to go.
    h.engine().RegisterScene("Loader", [](Scene&) {});
    h.engine().RegisterScene("Race", [this](Scene& s) {
      // The builder runs on each load, and several tests load "Race" once per case. Without this
      // reset the push_back calls below would append to the old vectors, leaving six rows after
      // the second load, the first three of them from the scene before.
      rig = {};
      // Creates an object that starts switched off, so that a test finding it active knows it was
      // switched on after the build.
      auto hidden = [&s](const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = s.CreateObject(name, parent);
        o.SetActive(false);
        return &o;
      };
      auto label = [&s](const std::string& name) { return &s.CreateObject(name).AddComponent<UILabel>(); };
      rig.gameEndUI = &s.CreateObject("GameEndUI");
      rig.panel = hidden("GameStats");
      // The panel is already inactive when the component is added, so the summary does not open
      // during the build. That leaves a test time to set up the race before Open().
      rig.summary = &rig.panel->AddComponent<Summary>();
      rig.playerWin = hidden("PlayerWin", rig.panel);
      rig.enemyWin = hidden("EnemyWin", rig.panel);
      rig.retry = hidden("Retry", rig.panel);
      rig.bestTime = hidden("BestTime", rig.panel);
      rig.goldCollected = hidden("GoldCollected", rig.panel);
      // The sizes matter to the picture test: four car pictures make indices 0 to 3 valid, and
      // five cop pictures make 0 to 4 valid.
      for (int i = 0; i < 3; ++i) rig.rows.push_back(hidden("Row" + std::to_string(i), rig.panel));
      for (int i = 0; i < 4; ++i) rig.pictures.push_back(hidden("Pic" + std::to_string(i), rig.panel));
      for (int i = 0; i < 5; ++i) rig.copPictures.push_back(hidden("CopPic" + std::to_string(i), rig.panel));
      rig.playerName = label("PlayerName");
      rig.playerScore = label("PlayerScore");
      rig.playerClass = label("PlayerClass");
      rig.enemyName = label("EnemyName");
      rig.enemyScore = label("EnemyScore");
      rig.enemyClass = label("EnemyClass");
      Summary& sm = *rig.summary;
      sm.PlayerWin = rig.playerWin;
      sm.EnemyWin = rig.enemyWin;
      sm.RetryButton = rig.retry;
      sm.GameEndUI = rig.gameEndUI;
      sm.BestTimeObject = rig.bestTime;
      sm.GoldCollectedObject = rig.goldCollected;
      sm.RewardCoinsGO = rig.rows;
      sm.PlayerCars = rig.pictures;
      sm.CopCars = rig.copPictures;
      sm.PlayerCarName = rig.playerName;
      sm.PlayerCarScore = rig.playerScore;
      sm.PlayeCarCategory = rig.playerClass;
      sm.EnemyCarName = rig.enemyName;
      sm.EnemyCarScore = rig.enemyScore;
      sm.EnemyCarCategory = rig.enemyClass;
    });
    h.Load("Race");
  }
  // Activating the panel is what makes the summary work out and show its results. Anything it
  // reads from MissionManager has to be set before this call.
  void Open() { rig.panel->SetActive(true); }
  // Continue and let the scene switch happen.
  void TearDown() override { Loading::Reset(); }
  // Leaves the race through continue. Afterwards the rig still points at the objects of the scene
  // just left, so a test has to load "Race" again before it touches the rig.
  void ContinueAndLeave() {
    // A value other than the expected one, so that finding "Garage" below proves that Continue()
    // wrote it.
    Loading::Level = "Miami_Drag";
    rig.summary->Continue();
    EXPECT_EQ(Loading::Level, "Garage");
    h.RunFrames(1);
  }
  // Gives an empty string when no scene is active, so a comparison fails cleanly instead of
  // following a null pointer.
  std::string SceneName() { return h.engine().activeScene() ? h.engine().activeScene()->name() : ""; }

  test::Harness h;
  SummaryRig rig;
};

// The overall score is the vinyl and race rewards, counted for a win only, plus 30 for a perfect
// start and 15 for each perfect shift, both paid on a loss too. For the win with 25 and 1000, a
// perfect start and four shifts that is 1025 + 30 + 60 = 1115. The loss with a perfect start and
// two shifts ignores its 450 of rewards and gives 30 + 30 = 60.
TEST_F(SummaryTest, PayoutsByResultAndSkill) {
  struct Case {
    bool won;
    bool perfectStart;
    int perfectShifts;
    int vinyl;
    int race;
    int overall;
  };
  const Case cases[] = {
      {true, false, 0, 50, 400, 450},  {true, true, 0, 50, 400, 480},  {true, false, 3, 0, 400, 445},
      {true, true, 4, 25, 1000, 1115}, {false, false, 0, 50, 400, 0},  {false, true, 2, 50, 400, 60},
      {false, false, 5, 0, 0, 75},     {false, true, 0, 90, 900, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.won ? "won" : "lost") + " start " + std::to_string(c.perfectStart) + " shifts " +
                 std::to_string(c.perfectShifts) + " vinyl " + std::to_string(c.vinyl));
    h.prefs().DeleteAll();
    // A new scene for each case: the previous round ended in the loader scene, and its panel had
    // already been opened.
    h.Load("Race");
    // A balance other than zero shows that continue adds to the stored coins and does not replace
    // them.
    h.prefs().SetInt("Coins", 1000);
    R::isRaceWon = c.won;
    R::isPerfectStart = c.perfectStart;
    R::perfectShifts = c.perfectShifts;
    R::VinylReward = c.vinyl;
    R::RaceReward = c.race;
    R::RaceType = "StreetRace";
    Open();
    EXPECT_EQ(R::OverallScore, c.overall);
    EXPECT_EQ(rig.playerWin->activeSelf(), c.won);
    EXPECT_EQ(rig.enemyWin->activeSelf(), !c.won);
    EXPECT_EQ(rig.retry->activeSelf(), !c.won);
    EXPECT_FALSE(rig.gameEndUI->activeSelf());
    // The reward rows are expected at once and after a loss as well, even where the payout is 0.
    for (GameObject* row : rig.rows) EXPECT_TRUE(row->activeSelf());
    // Coins wait for continue.
    EXPECT_EQ(h.prefs().GetInt("Coins"), 1000);
    ContinueAndLeave();
    EXPECT_EQ(h.prefs().GetInt("Coins"), 1000 + c.overall);
  }
}

// A best time is worth 3 gold and a won gold race 1, so both give 4. With a record gold of 2 the
// shown figure is 8, which is 3 + 1 and the 2 once for each bonus. Continue pays the shown gold
// and the record's own gold on top, so that case ends at 10 + 8 + 2 = 20.
TEST_F(SummaryTest, GoldBonusesStoreExactlyWhatIsShown) {
  struct Case {
    const char* what;
    bool won;
    bool bestTime;
    bool goldRace;
    int goldReward;
    int shown;
    // The two notices are separate: a best time without a gold race brings up both, while a gold
    // race alone brings up the gold notice only.
    bool bestNotice;
    bool goldNotice;
  };
  const Case cases[] = {
      {"best time", true, true, false, 0, 3, true, true},
      {"gold race", true, false, true, 0, 1, false, true},
      {"both", true, true, true, 0, 4, true, true},
      {"both with record gold 2", true, true, true, 2, 8, true, true},
      {"neither", true, false, false, 0, 0, false, false},
      {"lost gold race", false, false, true, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.prefs().DeleteAll();
    h.Load("Race");
    h.prefs().SetInt("Gold", 10);
    R::RaceType = "BossRace";
    R::isRaceWon = c.won;
    R::isBestTime = c.bestTime;
    R::isGoldReward = c.goldRace;
    R::GoldReward = c.goldReward;
    Open();
    EXPECT_EQ(rig.summary->Gold, c.shown);
    // Shown now, paid with the rest of the race at continue.
    EXPECT_EQ(h.prefs().GetInt("Gold"), 10);
    // The best-time flag is used up on opening, whatever the result, so it cannot earn its bonus a
    // second time.
    EXPECT_FALSE(R::isBestTime);
    // Only a won race's summary clears the gold-race flag.
    EXPECT_EQ(R::isGoldReward, c.goldRace && !c.won);
    // The notices come one after the other. The best-time notice is still off at 1.9 s and on by
    // 2.1 s. The gold notice is off at 2.1 s and on by 3.6 s. The checks sit on both sides of each
    // change, so moving a delay in the summary can break them.
    h.RunFor(1.9);
    EXPECT_FALSE(rig.bestTime->activeSelf());
    h.RunFor(0.2);
    EXPECT_EQ(rig.bestTime->activeSelf(), c.bestNotice);
    EXPECT_FALSE(rig.goldCollected->activeSelf());
    h.RunFor(1.5);
    EXPECT_EQ(rig.goldCollected->activeSelf(), c.goldNotice);
    // Checked again once the notices are up, because showing the gold must not pay it.
    EXPECT_EQ(h.prefs().GetInt("Gold"), 10);
    ContinueAndLeave();
    EXPECT_EQ(h.prefs().GetInt("Gold"), 10 + c.shown + c.goldReward);
  }
}

// A won gold boss race with a season best: until continue the store holds nothing of it, so a
// stop there loses the whole race; continue then writes all of it in the one commit of its frame.
TEST_F(SummaryTest, EverythingTheRaceEarnsLandsInTheCommitOfContinue) {
  // The commit counter belongs to the in-memory store, not to the general preference interface,
  // hence the cast. The assertion stops the test before a null pointer is used.
  auto* store = dynamic_cast<MemoryPrefStore*>(&h.prefs());
  ASSERT_NE(store, nullptr);
  h.prefs().SetInt("Coins", 500);
  h.prefs().SetInt("Gold", 10);
  h.prefs().SetFloat("DistanceTravel", 1.5f);
  h.prefs().SetInt("Level_1_CurrentOponent", 2);
  // Lets the setup values above be committed first. Otherwise they would still be pending and
  // would mix with the race's own writes in the checks below.
  h.RunFrames(1);
  // A copy of the whole store, so the comparison after opening also catches a key that this test
  // does not name.
  const auto before = h.prefs().values();
  R::RaceType = "BossRace";
  R::isRaceWon = true;
  R::isBestTime = true;
  R::isGoldReward = true;
  R::GoldReward = 0;
  R::RaceReward = 700;
  R::VinylReward = 0;
  R::PlayerLevel = 1;
  R::CurrentOponent = 2;
  Open();
  h.RunFor(4.0);  // the notices are up, the counters done
  EXPECT_EQ(h.prefs().values(), before);
  EXPECT_FALSE(h.prefs().HasPendingChanges());

  // Taken right before the first press, so the difference counts only what continue causes.
  // Exactly one more commit means the coins, gold, distance and boss progress are stored together.
  const int commits = store->commits();
  Loading::Level = "Miami_Drag";
  rig.summary->Continue();
  rig.summary->Continue();  // a second press before the scene goes pays nothing more
  h.RunFrames(1);
  EXPECT_EQ(store->commits(), commits + 1);
  EXPECT_FALSE(h.prefs().HasPendingChanges());
  EXPECT_EQ(h.prefs().GetInt("Coins"), 500 + 700);
  // Both bonuses apply and the record gold is 0, so the race adds 3 + 1 = 4.
  EXPECT_EQ(h.prefs().GetInt("Gold"), 10 + 4);
  EXPECT_FLOAT_EQ(h.prefs().GetFloat("DistanceTravel"), 1.5f + 0.8046f);
  EXPECT_EQ(h.prefs().GetInt("Level_1_CurrentOponent"), 3);
  // The number in this key is the opponent that was raced, 2, while the ladder position above has
  // already moved on to 3.
  EXPECT_EQ(h.prefs().GetInt("isLevel_1_Boss_2_Beated"), 1);
}

// Stored balances, counters and record values at the int limits stay there instead of wrapping.
TEST_F(SummaryTest, PayoutsAndCountersSaturateAtTheLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    const char* raceType;
    // What is stored or set before the race: two balances, then the three rewards of the race
    // record.
    int coins, gold, vinyl, race, goldReward;
    int stored;  // the race type's counter: boss ladder position, ranking number, criminal id
    int overall, coinsAfter, goldAfter, storedAfter;
  };
  // Each row pushes at least one value to its limit. In the second, gold starts one below the
  // maximum and earns 4, so it stops at the maximum, while the ladder still moves one step from
  // kMax - 20 to kMax - 19. In the third, two maximum rewards are added together, so the sum
  // itself has to saturate before it reaches the balance. The ranking number counts down, which is
  // why its limit is the minimum.
  const Case cases[] = {
      {"coins at the limit plus a race's pay", "StreetRace", kMax, 0, 50, 1665, 0, 0, 1715, kMax, 0, 0},
      {"gold one below the limit, both bonuses", "BossRace", 0, kMax - 1, 0, 0, 0, kMax - 20, 0, 0, kMax, kMax - 19},
      {"record rewards at the limit", "BossRace", 0, 0, kMax, kMax, kMax, 0, kMax, kMax, kMax, 1},
      {"boss ladder position at the limit", "BossRace", 0, 0, 0, 0, 0, kMax, 0, 0, 4, kMax},
      {"ranking number at the bottom", "RankingRace", 0, 0, 0, 0, 0, kMin, 0, 0, 0, kMin},
      {"criminal id at the limit", "MostWanted", 0, 0, 0, 0, 0, kMax, 0, 0, 0, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.prefs().DeleteAll();
    h.Load("Race");
    h.prefs().SetInt("Coins", c.coins);
    h.prefs().SetInt("Gold", c.gold);
    // Adding one race's distance to the largest float rounds back to the same float, so the check
    // below can ask for exact equality.
    h.prefs().SetFloat("DistanceTravel", std::numeric_limits<float>::max());
    // The same stored value goes to both counters and to EnemyIndex below, and the race type
    // decides which of them the summary moves.
    h.prefs().SetInt("Level_1_CurrentOponent", c.stored);
    h.prefs().SetInt("Season_1_RankingRaceLevel", c.stored);
    R::RaceType = c.raceType;
    R::isRaceWon = true;
    R::isPerfectStart = false;
    R::perfectShifts = 0;
    // Only the boss rows carry the two gold bonuses. This is why their gold ends at 4 or at the
    // limit while the other rows end at 0.
    R::isBestTime = std::string(c.raceType) == "BossRace";
    R::isGoldReward = R::isBestTime;
    R::VinylReward = c.vinyl;
    R::RaceReward = c.race;
    R::GoldReward = c.goldReward;
    R::PlayerLevel = 1;
    R::SelectedSeason = 1;
    R::CurrentOponent = 0;
    R::EnemyIndex = c.stored;
    Open();
    EXPECT_EQ(R::OverallScore, c.overall);
    ContinueAndLeave();
    EXPECT_EQ(h.prefs().GetInt("Coins"), c.coinsAfter);
    EXPECT_EQ(h.prefs().GetInt("Gold"), c.goldAfter);
    EXPECT_EQ(h.prefs().GetFloat("DistanceTravel"), std::numeric_limits<float>::max());
    // A street race has no numeric counter in this table, so its counter is null and the check is
    // skipped.
    const char* counter = std::string(c.raceType) == "BossRace"      ? "Level_1_CurrentOponent"
                          : std::string(c.raceType) == "RankingRace" ? "Season_1_RankingRaceLevel"
                          : std::string(c.raceType) == "MostWanted"  ? "CurrentCriminalId"
                                                                     : nullptr;
    if (counter) {
      EXPECT_EQ(h.prefs().GetInt(counter), c.storedAfter) << counter;
    }
  }
}

TEST_F(SummaryTest, LabelsAndPicture) {
  R::isRaceWon = true;
  R::RaceType = "StreetRace";
  R::PlayerCarName = "Vexa GT";
  R::PlayerCarScore = 412;
  R::PlayerCarCategory = "C";
  R::EnemyCarName = "Strata R";
  R::EnemyCarScore = 398;
  R::EnemyCarCategory = "B";
  R::PlayerIndex = 2;
  Open();
  EXPECT_EQ(rig.playerName->text(), "Vexa GT");
  EXPECT_EQ(rig.playerScore->text(), "412");
  EXPECT_EQ(rig.playerClass->text(), "C");
  EXPECT_EQ(rig.enemyName->text(), "Strata R");
  EXPECT_EQ(rig.enemyScore->text(), "398");
  EXPECT_EQ(rig.enemyClass->text(), "B");
  // PlayerIndex is used as a zero-based index, so 2 selects the third picture and the other three
  // stay off.
  for (size_t i = 0; i < rig.pictures.size(); ++i) EXPECT_EQ(rig.pictures[i]->activeSelf(), i == 2);
  for (GameObject* p : rig.copPictures) EXPECT_FALSE(p->activeSelf());
}

// A most wanted race shows a cop picture chosen by the season, counted from 1: season 4 gives
// index 3, and PlayerIndex plays no part. Season 9 would give index 8 of five pictures, so the
// first one is shown and a problem is reported. The other race types use PlayerIndex, where 7 is
// beyond the four pictures and falls back to index 0 in the same way.
TEST_F(SummaryTest, PictureChoiceAndOutOfRangeFallback) {
  struct Case {
    const char* raceType;
    int playerIndex;
    int season;
    // With -1 no index in the loops below can match, so the whole group has to stay off.
    int picture;  // index into pictures, or -1
    int cop;      // index into copPictures, or -1
    bool warns;
  };
  const Case cases[] = {
      {"MostWanted", 3, 4, -1, 3, false}, {"MostWanted", 0, 9, -1, 0, true},
      {"BossRace", 7, 1, 0, -1, true},    {"RankingRace", 3, 1, 3, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raceType);
    h.Load("Race");
    // Problems add up across the cases, so the test looks at growth and not at the total.
    const size_t problemsBefore = h.problems().size();
    R::RaceType = c.raceType;
    R::PlayerIndex = c.playerIndex;
    R::SelectedSeason = c.season;
    R::isRaceWon = false;
    Open();
    for (size_t i = 0; i < rig.pictures.size(); ++i)
      EXPECT_EQ(rig.pictures[i]->activeSelf(), static_cast<int>(i) == c.picture);
    for (size_t i = 0; i < rig.copPictures.size(); ++i)
      EXPECT_EQ(rig.copPictures[i]->activeSelf(), static_cast<int>(i) == c.cop);
    EXPECT_EQ(h.problems().size() > problemsBefore, c.warns);
  }
}

// Each case stores the keys of `before`, runs one race through continue, then checks the values of
// `after` and that no key of `absent` was created. The ladder position counts from 0, so 9 is the
// tenth boss: it stays at 9, marks the level finished and raises CurrentLevel, but not above 5. A
// ranking win lowers its number by one, and the 23 with nothing stored implies a default of 24.
TEST_F(SummaryTest, ContinueWritesTheProgressionOfTheRaceType) {
  struct Key {
    const char* key;
    int value;
  };
  struct Case {
    const char* what;
    const char* raceType;
    bool won;
    std::vector<Key> before;
    std::vector<Key> after;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {"boss below the tenth", "BossRace", true, {{"Level_2_CurrentOponent", 4}, {"CurrentLevel", 2}},
       {{"isLevel_2_Boss_4_Beated", 1}, {"Level_2_CurrentOponent", 5}, {"CurrentLevel", 2}}, {"isLevel_2_finished"}},
      {"tenth boss", "BossRace", true, {{"Level_2_CurrentOponent", 9}, {"CurrentLevel", 2}},
       {{"isLevel_2_Boss_4_Beated", 1}, {"Level_2_CurrentOponent", 9}, {"isLevel_2_finished", 1}, {"CurrentLevel", 3}},
       {}},
      {"tenth boss, level 5 stays 5", "BossRace", true, {{"Level_2_CurrentOponent", 9}, {"CurrentLevel", 5}},
       {{"isLevel_2_finished", 1}, {"CurrentLevel", 5}}, {}},
      {"boss lost", "BossRace", false, {{"Level_2_CurrentOponent", 9}, {"CurrentLevel", 2}},
       {{"Level_2_CurrentOponent", 9}, {"CurrentLevel", 2}}, {"isLevel_2_Boss_4_Beated", "isLevel_2_finished"}},
      {"ranking", "RankingRace", true, {{"Season_3_RankingRaceLevel", 12}},
       {{"Season_3_RankingRaceLevel", 11}, {"isRankingtRacePlayed", 1}}, {"isStreetRacePlayed"}},
      {"ranking, none stored yet", "RankingRace", true, {}, {{"Season_3_RankingRaceLevel", 23}}, {}},
      {"ranking lost", "RankingRace", false, {{"Season_3_RankingRaceLevel", 12}}, {{"Season_3_RankingRaceLevel", 12}},
       {"isRankingtRacePlayed"}},
      {"street", "StreetRace", true, {}, {{"isStreetRacePlayed", 1}}, {"isRankingtRacePlayed"}},
      {"street lost", "StreetRace", false, {}, {}, {"isStreetRacePlayed"}},
      {"most wanted", "MostWanted", true, {{"CurrentCriminalId", 7}},
       {{"7_isCriminalBusted", 1}, {"CurrentCriminalId", 8}}, {}},
      {"most wanted lost", "MostWanted", false, {{"CurrentCriminalId", 7}}, {{"CurrentCriminalId", 7}},
       {"7_isCriminalBusted", "7_CriminalBustedTime"}},
  };
  h.SetNow(2031, 5, 17, 21, 30, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.prefs().DeleteAll();
    h.Load("Race");
    for (const Key& k : c.before) h.prefs().SetInt(k.key, k.value);
    h.prefs().SetFloat("DistanceTravel", 1.5f);
    h.prefs().SetInt("Gold", 10);
    R::RaceType = c.raceType;
    R::isRaceWon = c.won;
    // These fields choose the keys: level 2 and opponent 4 give "isLevel_2_Boss_4_Beated", even
    // when the stored ladder position is 9.
    R::PlayerLevel = 2;
    R::CurrentOponent = 4;
    R::SelectedSeason = 3;
    R::EnemyIndex = 7;
    R::GoldReward = 2;
    // Cleared here so that the check after continue proves it was set by the summary.
    R::isRacemenu = false;
    Open();
    const int overall = R::OverallScore;
    ContinueAndLeave();
    for (const Key& k : c.after) EXPECT_EQ(h.prefs().GetInt(k.key), k.value) << k.key;
    for (const char* k : c.absent) EXPECT_FALSE(h.prefs().HasKey(k)) << k;
    // Distance, coins and the record's gold are expected in each case, won or lost. The race type
    // and the result only decide the progression keys.
    EXPECT_FLOAT_EQ(h.prefs().GetFloat("DistanceTravel"), 1.5f + 0.8046f);
    // The store was emptied and no coins were set, so the balance is exactly this race's score.
    EXPECT_EQ(h.prefs().GetInt("Coins"), overall);
    EXPECT_EQ(h.prefs().GetInt("Gold"), 10 + 2);
    EXPECT_TRUE(R::isRacemenu);
    EXPECT_EQ(SceneName(), "Loader");
  }
}

// The selected season does not hold back the unlock of the next level.
TEST_F(SummaryTest, TenthBossRaisesTheLevelInEverySeason) {
  for (int season = 1; season <= 5; ++season) {
    SCOPED_TRACE("season " + std::to_string(season));
    h.prefs().DeleteAll();
    h.Load("Race");
    h.prefs().SetInt("Level_1_CurrentOponent", 9);
    R::RaceType = "BossRace";
    R::isRaceWon = true;
    R::PlayerLevel = 1;
    R::SelectedSeason = season;
    Open();
    ContinueAndLeave();
    EXPECT_EQ(h.prefs().GetInt("isLevel_1_finished"), 1);
    EXPECT_EQ(h.prefs().GetInt("CurrentLevel"), 2);  // from the default 1
  }
}

TEST_F(SummaryTest, BustedCriminalGetsTheMomentOfTheWin) {
  // Fixes the clock, so that the day and hour read back from the stored text have known values.
  h.SetNow(2031, 5, 17, 21, 30, 0);
  R::RaceType = "MostWanted";
  R::isRaceWon = true;
  R::EnemyIndex = 2;
  Open();
  ContinueAndLeave();
  const std::string text = h.prefs().GetString("2_CriminalBustedTime");
  // Has to stop the test here, since front() on an empty string is undefined.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '-');  // a local moment
  const auto moment = FromStoredMoment(text);
  ASSERT_TRUE(moment.has_value());
  const DateTime now = WallClock::Shared().Now();
  EXPECT_EQ(moment->Year(), now.Year());
  EXPECT_EQ(moment->Day(), 17);
  EXPECT_EQ(moment->Hour(), 21);
  // No criminal id was stored beforehand, so the 3 comes from EnemyIndex 2 plus one.
  EXPECT_EQ(h.prefs().GetInt("CurrentCriminalId"), 3);
}

// Goes through each face of the draw, so the odds are checked exactly and without chance: 8
// winning faces of 20 are 40 percent.
TEST(SummaryRetryDraw, WinsOnEightFacesOfTwenty) {
  int wins = 0;
  for (int d = 0; d < Summary::kRetryFaces; ++d) {
    const bool expected = d == 3 || d == 6 || d == 9 || d == 11 || d == 14 || d == 16 || d == 17 || d == 18;
    EXPECT_EQ(Summary::RetryDrawWins(d), expected) << d;
    wins += Summary::RetryDrawWins(d);
  }
  EXPECT_EQ(wins, 8);
}

// Retry draws a new win flag for these three race types and loads the race again without paying
// anything. The draw is random, so the test predicts it from a copy of the engine's generator.
TEST_F(SummaryTest, RetryRedrawsTheWinFlagAndReloadsTheRace) {
  for (const char* type : {"StreetRace", "RankingRace", "MostWanted"}) {
    for (int attempt = 0; attempt < 12; ++attempt) {
      SCOPED_TRACE(std::string(type) + " attempt " + std::to_string(attempt));
      h.Load("Race");
      R::RaceType = type;
      R::isRaceWon = false;
      // Alternates the old flag so that both starting values meet the draw; a retry that left the
      // flag alone would soon disagree with the prediction.
      R::isWin = attempt % 2 == 0;
      R::PlayerIndex = 1;
      Open();
      // The copy has to be taken after Open(), so that numbers used while opening are already
      // spent, and before RetryMission(), so that it yields the same next number. Another draw
      // placed ahead of the retry draw in RetryMission() would break the match.
      Random copy = h.engine().random();
      const bool expected = Summary::RetryDrawWins(copy.Range(0, Summary::kRetryFaces));
      // The scene is called "Race" before and after, so only the load count can show that it was
      // loaded again.
      const int loads = h.engine().sceneLoadCount();
      rig.summary->RetryMission();
      EXPECT_EQ(R::isWin, expected);
      h.RunFrames(1);
      EXPECT_EQ(h.engine().sceneLoadCount(), loads + 1);
      EXPECT_EQ(SceneName(), "Race");
      EXPECT_EQ(R::PlayerIndex, 1);
      // Nothing in this test stores coins, so the mere presence of the key would mean that a retry
      // had paid out.
      EXPECT_FALSE(h.prefs().HasKey("Coins"));
      EXPECT_FALSE(R::isRacemenu);
    }
  }
}

// Boss races skip the redraw. Both values are tried so that a retry which forces the flag one way
// cannot pass.
TEST_F(SummaryTest, RetryOfABossRaceKeepsItsWinFlag) {
  for (bool isWin : {true, false}) {
    h.Load("Race");
    R::RaceType = "BossRace";
    R::isRaceWon = false;
    R::isWin = isWin;
    Open();
    rig.summary->RetryMission();
    EXPECT_EQ(R::isWin, isWin);
    h.RunFrames(1);
    EXPECT_EQ(SceneName(), "Race");
  }
}

}  // namespace
}  // namespace zr::test
