// The race cars' looks through the real race scene: the player's car in its saved paint and
// vinyl (absent keys written as the car record writes them, bad ids falling back), the tutorial
// and police cars in their own liveries, and the opponent's random look, which leaves the race's
// random stream alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/autoplay.h"
#include "cars/car_visuals.h"
#include "content/game_content.h"
#include "menus/race_launch.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "race/finish/first_run.h"
#include "scenes/race_scene.h"
#include "support/harness.h"

namespace zr::test {
namespace {

const GameContent& Content() { return GameContent::Shared(); }
// The id doubles as the position in the list, which works because the catalogue loader refuses ids
// that do not follow the list order.
const CarData& Car(int id) { return Content().catalog.cars[static_cast<size_t>(id)]; }
// Takes only ids inside the palette. Cases that store a bad id therefore look up the fallback
// colour here, not the stored one.
glm::vec4 Palette(int id) {
  const Rgba& c = Content().palette.colours[static_cast<size_t>(id)];
  return {c.r, c.g, c.b, c.a};
}
std::string VinylTexture(const CarData& car, int vinyl) {
  return std::string("vinyl_") + VinylPatternName(car.vinyls[static_cast<size_t>(vinyl)].pattern);
}

// Holds one harness at a time. A test that runs several races calls Fresh before each, because a
// race writes absent keys to the store and the next case would find them there.
struct RaceLooks : ::testing::Test {
  std::unique_ptr<test::Harness> h = std::make_unique<test::Harness>(7);

  void SetUp() override { h->prefs().SetInt("isTutorial", 1); }
  // A fresh game; the old harness goes first, as it takes the log with it.
  void Fresh(uint64_t seed = 7) {
    // Assigning the new harness alone would construct it while the old one was still alive, so the
    // old one is destroyed explicitly first.
    h.reset();
    h = std::make_unique<test::Harness>(seed);
    // The new harness has its own store, so the isTutorial key has to be set again.
    SetUp();
  }

  // Launches the race as its menu would, loads its scene and runs the first frame.
  void Race(const std::string& race) {
    const std::optional<bool> win = race == "firstrun" ? std::nullopt : std::optional<bool>(true);
    RaceLaunch launch = LaunchRace(h->engine(), Content(), race, win);
    ASSERT_TRUE(launch.ok) << launch.error;
    h->Load(launch.scene);
    h->RunFrames(1);
  }
  // Returns the live first material of the car's body, so the checks see what the race painted.
  // Fetch it again after Fresh, which replaces the harness and its scene.
  Material& Body(const std::string& car) {
    GameObject* body = h->Object(car).FindChild("Anim/Body");
    EXPECT_NE(body, nullptr) << car;
    return *body->GetComponent<MeshRenderer>()->materials.at(0);
  }
};

TEST_F(RaceLooks, PlayerCarWearsItsSavedLookAndAbsentKeysGetTheRecordsDefaults) {
  const CarData& car = Car(0);
  const std::string& n = car.CarName;
  struct Case {
    const char* name;
    std::optional<int> paint, vinyl, colour;  // stored before the race; nullopt: absent
    int shownPaint, shownVinyl, shownColour;
    const char* warning;  // fragment of the warning, or nullptr
  };
  const int stock = car.StockColorID;
  // Paint, vinyl and vinyl colour fall back separately. A stored paint of 99 gives the stock paint
  // but keeps vinyl 1 in colour 5, and a bad vinyl colour gives 11 on vinyl 2 and 9 on the others,
  // the same as when the key is absent.
  const Case cases[] = {
      {"stored look", 7, 2, 4, 7, 2, 4, nullptr},
      {"nothing stored", std::nullopt, std::nullopt, std::nullopt, stock, 0, 9, nullptr},
      {"vinyl 2 without a colour", 12, 2, std::nullopt, 12, 2, 11, nullptr},
      {"paint past the palette", 99, 1, 5, stock, 1, 5, "paint 99"},
      {"negative paint", -1, 0, 9, stock, 0, 9, "paint -1"},
      {"vinyl the car lacks", 7, 17, std::nullopt, 7, 0, 9, "vinyl 17"},
      {"vinyl colour past the palette", 7, 1, 40, 7, 1, 9, "vinyl colour 40"},
      {"vinyl 2 colour past the palette", 7, 2, -3, 7, 2, 11, "vinyl colour -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    PrefStore& prefs = h->prefs();
    if (c.paint) prefs.SetInt("Car_" + n + "_ColourId", *c.paint);
    if (c.vinyl) prefs.SetInt("Car_" + n + "_CurrentVinylID", *c.vinyl);
    // The colour key contains the vinyl's number, so a colour is stored for the vinyl the case
    // selects, or for vinyl 0 if it selects none.
    if (c.colour) prefs.SetInt("Car" + n + "_Vinyl_" + std::to_string(c.vinyl.value_or(0)) + "_ColourID", *c.colour);
    Race("street");

    Material& body = Body("PlayerCar_0");
    EXPECT_EQ(body.GetColor("_Color"), Palette(c.shownPaint));
    EXPECT_EQ(body.GetColor("_DecalColor"), Palette(c.shownColour));
    EXPECT_EQ(body.GetTexture("_DecalTex"), VinylTexture(car, c.shownVinyl));
    EXPECT_EQ(body.GetTexture("_DecalMask"), VinylTexture(car, c.shownVinyl));
    // Vinyl 0 is the bare body: its texture is still set, but a decal power of 0 keeps it from
    // showing.
    EXPECT_EQ(body.GetFloat("_decalPower"), c.shownVinyl != 0 ? 1.0f : 0.0f);
    if (c.warning)
      EXPECT_TRUE(h->Logged(c.warning)) << "no warning naming " << c.warning;
    else
      EXPECT_FALSE(h->Logged("GetCarVisuals")) << "an unexpected warning";

    // What was stored stays; what was absent is written as the car record writes it.
    EXPECT_EQ(prefs.GetInt("Car_" + n + "_ColourId"), c.paint.value_or(stock));
    // A bad id is replaced only in what is shown. In the case with vinyl 17 the car wears vinyl 0,
    // yet the store still holds 17.
    EXPECT_EQ(prefs.GetInt("Car_" + n + "_CurrentVinylID"), c.vinyl.value_or(0));
    if (!c.colour) {
      // The default colour is written for the vinyl worn, not the one stored: with 17 stored, the
      // key is that of vinyl 0 and its value is 9.
      const std::string key = "Car" + n + "_Vinyl_" + std::to_string(c.shownVinyl) + "_ColourID";
      EXPECT_EQ(prefs.GetInt(key), c.shownVinyl == 2 ? 11 : 9) << key;
    }
  }
}

TEST_F(RaceLooks, TutorialAndPoliceCarsKeepTheirLiveries) {
  struct Case {
    const char* race;
    const char* car;
    int carId;  // whose keys are stored
  };
  for (const Case c : {Case{"firstrun", "PlayerCar_13", 13}, Case{"mostwanted", "CopCar_1", 0}}) {
    SCOPED_TRACE(c.race);
    Fresh();
    const std::string& n = Car(c.carId).CarName;
    // Paint 7 and vinyl 1 are saved as bait. A livery car that read the saved look would turn up
    // in palette colour 7.
    h->prefs().SetInt("Car_" + n + "_ColourId", 7);
    h->prefs().SetInt("Car_" + n + "_CurrentVinylID", 1);
    Race(c.race);
    ASSERT_TRUE(h->Object(c.car).activeInHierarchy()) << "the race's car";

    Material& body = Body(c.car);
    EXPECT_EQ(body.GetFloat("_decalPower"), 1.0f);
    EXPECT_NE(body.GetColor("_Color"), Palette(7));
    if (std::string(c.race) == "firstrun") {
      const FirstRun& livery = h->Get<FirstRun>("FirstRun");
      EXPECT_EQ(body.GetColor("_Color"), livery.CarColor);
      EXPECT_EQ(body.GetTexture("_DecalTex"), livery.Vinyl);
      // Reading a look writes the colour key of the worn vinyl when it is absent. Its absence
      // after the race shows that the saved look was not consulted at all.
      EXPECT_FALSE(h->prefs().HasKey("Car" + n + "_Vinyl_1_ColourID")) << "the tutorial reads no look";
    } else {
      EXPECT_EQ(body.GetTexture("_DecalTex"), "vinyl_police");
    }
  }
}

TEST_F(RaceLooks, OpponentWearsARandomPaintAndVinylFromTheData) {
  std::set<std::pair<int, int>> looks;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // The seeds run from 101 to 108, so the eight looks are the same on each run of the test and
    // the count at the end does not vary by chance.
    Fresh(seed + 100);
    Race("street");
    GameObject* opponent = h->engine().FindWithTag("Enemy");
    ASSERT_TRUE(opponent && opponent->activeInHierarchy());
    const auto& dressed = *opponent->GetComponent<GetCustomizationData>();
    const int vinyl = dressed.vinylId(), paint = dressed.colorId();
    ASSERT_GE(vinyl, 0);
    // The vinyl id is an index into the component's own list, and the texture check below uses the
    // same index in the palette's opponentVinyls, so the two lists must keep the same order.
    ASSERT_LT(vinyl, static_cast<int>(dressed.Vinyls.size()));
    ASSERT_GE(paint, 0);
    ASSERT_LT(paint, static_cast<int>(Content().palette.colours.size()));
    looks.emplace(vinyl, paint);

    Material& body = *dressed.myMaterial;
    // Compares addresses, not contents: painting a separate copy of the material would satisfy the
    // colour checks below and leave the visible car unchanged.
    EXPECT_EQ(&body, &Body(opponent->name())) << "the body it paints is the car's";
    EXPECT_EQ(body.GetColor("_Color"), Palette(paint));
    EXPECT_EQ(body.GetTexture("_DecalTex"),
              std::string("vinyl_") + VinylPatternName(Content().palette.opponentVinyls[static_cast<size_t>(vinyl)]));
    EXPECT_EQ(body.GetTexture("_DecalMask"), body.GetTexture("_DecalTex"));
    // Unlike the player's car, the opponent keeps full decal power with vinyl 0 too; what changes
    // there is the decal colour, opaque black instead of white.
    EXPECT_EQ(body.GetFloat("_decalPower"), 1.0f);
    EXPECT_EQ(body.GetColor("_DecalColor"), vinyl != 0 ? glm::vec4(1.0f) : glm::vec4(0, 0, 0, 1));
  }
  EXPECT_GT(looks.size(), 2u) << "opponents should not all look alike";
}

TEST(OpponentLook, LeavesTheRaceAsItWouldBeWithoutIt) {
  // The same seeded race with the opponent dressed and with nothing to dress it in: the report
  // and the race's random stream at the end must not differ.
  auto race = [](bool dressed) {
    test::Harness h(7);
    h.prefs().SetInt("isTutorial", 1);
    if (!dressed) {
      for (auto [name, venue] :
           {std::pair{"Miami_Drag", RaceVenue::NightStrip}, std::pair{"Runway", RaceVenue::Runway}}) {
        // Registers the normal scene under its own name with the vinyl list emptied after
        // building. Both venues are covered, so it does not matter which of them the launch picks.
        // The venue is captured by value because the builder runs after this loop has ended.
        h.engine().RegisterScene(name, [venue = venue](Scene& s) {
          BuildRaceScene(s, Content(), venue);
          for (const auto& o : s.objects())
            if (auto* looks = o->GetComponent<GetCustomizationData>()) looks->Vinyls.clear();
        });
      }
    }
    RaceLaunch launch = LaunchRace(h.engine(), Content(), "street", true);
    EXPECT_TRUE(launch.ok) << launch.error;
    // The driver lives in the persistent scene so that it survives the load of the race and the
    // return to the menu, and its report can still be read at the end.
    Autoplay* driver = h.engine()
                           .persistentScene()
                           .Spawn("Autoplay", [](GameObject& g) { g.AddComponent<Autoplay>(); })
                           .GetComponent<Autoplay>();
    h.Load(launch.scene);
    EXPECT_TRUE(h.RunUntil([&] { return driver->finished(); }, 240, "the return to the menu scene"));
    EXPECT_EQ(driver->report().raceType, "StreetRace");
    // Confirms that the two runs really differ: only the one with the emptied list may log a
    // message from the component. Without this, equal results could mean that the list was never
    // cleared.
    EXPECT_EQ(h.Logged("GetCustomizationData"), !dressed);
    // Draws from a copy of the generator. Had the look used even one number from the race's
    // stream, the next value would differ between the two runs.
    Random after = h.engine().random();
    return std::pair{driver->report().ToJson(), after.NextU64()};
  };
  EXPECT_EQ(race(true), race(false));
}

}  // namespace
}  // namespace zr::test
