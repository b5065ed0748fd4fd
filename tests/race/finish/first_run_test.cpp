// The tutorial race's set-up: a winnable race and the first-run car's paint.
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "profile/mission_manager.h"
#include "race/finish/first_run.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Loads a scene with one FirstRun component and checks that it marks the race as winnable and
// paints the car material when the race type is FirstRun, and leaves both alone otherwise. The
// material is shared with the test, so its properties can be read after loading.
const glm::vec4 kBody{0.9f, 0.1f, 0.6f, 1.0f};
const glm::vec4 kVinyl{0.0f, 0.9f, 1.0f, 1.0f};

std::shared_ptr<Material> Load(test::Harness& h, const char* raceType) {
  auto material = std::make_shared<Material>("CarBody");
  material->SetColor("_Color", glm::vec4{0.5f});
  // Both are static and survive between cases, so they are set before the scene starts; isWin
  // begins false to make a later true meaningful.
  MissionManager::RaceType = raceType;
  MissionManager::isWin = false;
  h.engine().RegisterScene("Race", [&](Scene& s) {
    FirstRun& f = s.CreateObject("FirstRun").AddComponent<FirstRun>();
    f.CarMaterial = material;
    f.CarColor = kBody;
    f.VinylColor = kVinyl;
    f.Vinyl = "vinyl_flames";
  });
  // Has to happen in this function: the scene builder refers to the local material.
  h.Load("Race");
  return material;
}

TEST(FirstRunSetUp, TutorialRaceIsWinnableAndTheCarIsDressed) {
  test::Harness h;
  auto m = Load(h, "FirstRun");
  EXPECT_TRUE(MissionManager::isWin);
  EXPECT_EQ(m->GetColor("_Color"), kBody);
  EXPECT_EQ(m->GetColor("_DecalColor"), kVinyl);
  EXPECT_EQ(m->GetTexture("_DecalMask"), "vinyl_flames");
  EXPECT_EQ(m->GetTexture("_DecalTex"), "vinyl_flames");
  EXPECT_FLOAT_EQ(m->GetFloat("_decalPower"), 1.0f);
}

TEST(FirstRunSetUp, OtherRacesAreLeftAlone) {
  for (const char* type : {"StreetRace", "RankingRace", "BossRace", "MostWanted"}) {
    SCOPED_TRACE(type);
    test::Harness h;
    auto m = Load(h, type);
    EXPECT_FALSE(MissionManager::isWin);
    EXPECT_EQ(m->GetColor("_Color"), glm::vec4{0.5f});
    // Checks that the property was never written, which a comparison with some default could not
    // tell.
    EXPECT_FALSE(m->HasProperty("_DecalTex"));
  }
}

}  // namespace
}  // namespace zr::test
