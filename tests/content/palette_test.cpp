// The palette every saved colour id indexes: the shipped one holds what the saved defaults and the
// catalogue's factory paints need, a broken file is refused naming the field, and a car colour id
// outside it stops the load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cars/data_file.h"
#include "content/game_content.h"

namespace zr::test {
namespace {

using Json = nlohmann::json;

// Reads the shared shipped content, so a change to either the palette or the catalogue can fail
// this test.
TEST(ShippedPalette, HoldsTheSavedDefaultsAndEveryFactoryPaint) {
  const GameContent& content = GameContent::Shared();
  const std::vector<Rgba>& colours = content.palette.colours;
  // An assertion that stops the test, because entries 9 and 11 are indexed without a check below.
  ASSERT_GE(colours.size(), 12u);
  // The mean of the three channels, which run from 0 to 1. It can be exactly 1 only when all three
  // are full, so the equality below means pure white.
  auto brightness = [](const Rgba& c) { return (c.r + c.g + c.b) / 3.0f; };
  EXPECT_EQ(brightness(colours[9]), 1.0f) << "entry 9, the vinyl colour cars start with, is white";
  EXPECT_LT(brightness(colours[11]), 0.1f) << "entry 11, vinyl 2's first colour, is black";
  // A car never painted shows its factory paint through its palette id.
  for (const CarData& car : content.catalog.cars) {
    // The id is used directly as an index, and the channels are compared without tolerance: a
    // paint has to be written with the same values in the catalogue and in the palette.
    const Rgba& p = colours[static_cast<size_t>(car.StockColorID)];
    EXPECT_TRUE(p.r == car.StockColor.r && p.g == car.StockColor.g && p.b == car.StockColor.b)
        << car.CarName << ": StockColor is not palette entry " << car.StockColorID;
  }
  EXPECT_EQ(content.palette.opponentVinyls.at(0), VinylPattern::None);
}

struct BrokenCase {
  const char* name;
  // Edits the parsed shipped palette in place, leaving the rest of it sound.
  std::function<void(Json&)> breakIt;
  std::string expected;  // after "<path>: "
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenPaletteFile : public ::testing::TestWithParam<BrokenCase> {};

// Compares the full message and not just its start, so the wording, the field path and the found
// value are all fixed here.
TEST_P(BrokenPaletteFile, GivesOneMessageNamingFileAndField) {
  const BrokenCase& c = GetParam();
  const std::string path = ::testing::TempDir() + "zr_palette_" + c.name + ".json";
  std::ifstream in(DataPath("palette.json"));
  Json json = Json::parse(in);
  c.breakIt(json);
  std::ofstream(path) << json.dump(2);
  EXPECT_EQ(LoadPalette(path).error(), path + ": " + c.expected);
}

// Eleven colours are one short of the required twelve, made by repeating the first. In
// "colours[4][1]" the first index is the colour and the second the channel, so 1.5 lands in the
// second channel of the fifth colour.
const BrokenCase kBrokenCases[] = {
    {"eleven_colours", [](Json& j) { j["colours"] = Json(std::vector<Json>(11, j["colours"][0])); },
     "colours: expected at least 12 entries, found 11"},
    {"colour_out_of_range", [](Json& j) { j["colours"][4][1] = 1.5; }, "colours[4][1]: 1.5 is out of range 0..1"},
    {"no_police_colour", [](Json& j) { j.erase("police"); }, "police: missing"},
    {"unknown_vinyl", [](Json& j) { j["opponentVinyls"][2] = "polka"; },
     "opponentVinyls[2]: \"polka\" is not one of \"none\", \"stripes\", \"flames\", \"tribal\", \"checker\", \"bolt\", "
     "\"digits\", \"circuit\", \"splatter\", \"waves\", \"stars\", \"scales\", \"shards\""},
    {"first_vinyl_not_bare", [](Json& j) { j["opponentVinyls"][0] = "flames"; },
     "opponentVinyls[0]: must be \"none\", the bare body"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenPaletteFile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ids are checked against the palette after both files are loaded, since neither file alone
// can show that an id is out of range.
TEST(CarColourIds, EachMustNameAPaletteEntry) {
  const GameContent& content = GameContent::Shared();
  const std::string colours = std::to_string(content.palette.colours.size());
  EXPECT_EQ(CheckColourIds(content.catalog, content.palette, "cars.json"), "");

  // The shared content is const and serves other tests, so each fault is put into a copy of the
  // catalogue.
  CarCatalogData paint = content.catalog;
  // The palette's size is the first id past its end: with 12 colours, 11 is the last valid id and
  // 12 is refused.
  paint.cars[4].StockColorID = static_cast<int>(content.palette.colours.size());
  EXPECT_EQ(
      CheckColourIds(paint, content.palette, "cars.json"),
      "cars.json: cars[4].StockColorID: " + colours + " is not an entry of the palette (" + colours + " colours)");

  CarCatalogData vinyl = content.catalog;
  // The other end of the range. A negative id has to be caught before it is cast to an unsigned
  // index.
  vinyl.cars[2].vinyls[3].VinylsColorID = -1;
  EXPECT_EQ(CheckColourIds(vinyl, content.palette, "cars.json"),
            "cars.json: cars[2].vinyls[3].VinylsColorID: -1 is not an entry of the palette (" + colours + " colours)");
}

}  // namespace
}  // namespace zr::test
