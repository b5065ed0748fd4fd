// The most-wanted file's data: the shipped slots are 1, 2, 3 linked forward, and a file whose
// slots could not make a day's chain is refused naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "cars/data_file.h"
#include "content/mostwanted_data.h"

namespace zr::test {
namespace {

using Json = nlohmann::json;

// A file that is sound apart from the slots passed in, so a refusal comes from them.
Json Slots(Json first, Json second, Json third) {
  return Json{{"portraits", 22}, {"slots", Json::array({std::move(first), std::move(second), std::move(third)})}};
}
Json SlotOf(int id, int next) { return Json{{"id", id}, {"reward", 1000}, {"nextCriminal", next}}; }

TEST(MostWantedDataFile, ShipsThreeSlotsLinkedForward) {
  auto shipped = LoadMostWantedData(DataPath("mostwanted.json"));
  ASSERT_TRUE(shipped.ok()) << shipped.error();
  const MostWantedData& d = shipped.value();
  EXPECT_EQ(d.portraits, 22);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d.slots[static_cast<size_t>(i)].id, i + 1);
    EXPECT_GT(d.slots[static_cast<size_t>(i)].reward, 0);
  }
  // The links give the id of the next slot, and 0 ends the chain: 1, then 2, then 3, then stop.
  EXPECT_EQ(d.slots[0].nextCriminal, 2);
  EXPECT_EQ(d.slots[1].nextCriminal, 3);
  EXPECT_EQ(d.slots[2].nextCriminal, 0);
}

// Each file breaks the chain or the portrait count in one place, and the expected field is the one
// the loader must name.
TEST(MostWantedDataFile, RefusesSlotsThatCannotMakeTheDaysChain) {
  struct Case {
    const char* what;
    Json file;
    std::string field;
  };
  // A link must point forward: slot 2 leading to 1 and slot 3 leading to 3 are both refused. The
  // portrait counts sit just outside what is accepted: 2 is one fewer than the three slots, 23 one
  // more than the shipped 22.
  const Case cases[] = {
      {"two slots", Json{{"portraits", 22}, {"slots", Json::array({SlotOf(1, 2), SlotOf(2, 0)})}}, "slots"},
      {"out of order", Slots(SlotOf(2, 3), SlotOf(1, 3), SlotOf(3, 0)), "slots[0].id"},
      {"linked back", Slots(SlotOf(1, 2), SlotOf(2, 1), SlotOf(3, 0)), "slots[1].nextCriminal"},
      {"linked to itself", Slots(SlotOf(1, 2), SlotOf(2, 3), SlotOf(3, 3)), "slots[2].nextCriminal"},
      {"too few portraits", Json{{"portraits", 2}, {"slots", Slots(SlotOf(1, 2), SlotOf(2, 3), SlotOf(3, 0))["slots"]}},
       "portraits"},
      {"more portraits than sprites",
       Json{{"portraits", 23}, {"slots", Slots(SlotOf(1, 2), SlotOf(2, 3), SlotOf(3, 0))["slots"]}}, "portraits"},
  };
  const std::string path = ::testing::TempDir() + "zr_mostwanted_broken.json";
  for (const Case& c : cases) {
    std::ofstream(path) << c.file.dump();
    const auto loaded = LoadMostWantedData(path);
    EXPECT_FALSE(loaded.ok()) << c.what;
    // `rfind` from position 0 tests for a prefix. The closing colon matters: without it "slots"
    // would also accept a message about "slots[0].id".
    EXPECT_EQ(loaded.error().rfind(path + ": " + c.field + ":", 0), 0u) << c.what << ": " << loaded.error();
  }
}

}  // namespace
}  // namespace zr::test
