/*
 * Turns the career file into a CareerData value, going from levels to boss slots and passing each
 * number through a range check as it is read. The readers return plain structs without a status of
 * their own, so LoadCareer asks the DataFile at the end and hands out either its error or the
 * whole career.
 */
#include "career/career_data.h"

#include <cstddef>

#include "cars/data_limits.h"

namespace zr {
namespace {

constexpr std::array<const char*, kOponents> kOponentNames = {"DaraQuill", "NicoFerrand", "JessaMarlow",
                                                              "OrinVasque", "KaelBrannock"};

BossSlotData ReadSlot(const DataNode& node, int carCount) {
  BossSlotData b;
  b.oponent = ReadName<Oponent>(node.Field("oponent"), kOponentNames);
  b.OponentsRideName = node.Field("OponentsRideName").String();
  b.OponentRidelvl = node.Field("OponentRidelvl").Int(0, kMaxDataAmount);
  b.RaceReward = node.Field("RaceReward").Int(0, kMaxDataAmount);
  // The upper bound is inclusive: with 25 cars the accepted ids are 0 to 24.
  b.CarsId = node.Field("CarsId").Int(0, carCount - 1);
  b.ChalangeStrings = node.Field("ChalangeStrings").String();
  return b;
}

CareerLevelData ReadLevel(const DataNode& node, int index, int carCount) {
  CareerLevelData l;
  const DataNode id = node.Field("LevelID");
  l.LevelID = id.Int();
  // Index 0 must hold LevelID 1 and index 4 LevelID 5, because levels are picked by LevelID - 1.
  // An id that is not valid skips this check.
  if (id.valid() && l.LevelID != index + 1)
    id.Fail("expected " + std::to_string(index + 1) + " (levels follow their order), found " +
            std::to_string(l.LevelID));
  l.name = node.Field("name").String();
  l.isAmLocked = node.Field("isAmLocked").Bool();
  const DataNode bosses = node.Field("bosses");
  const std::size_t n = bosses.Size(kBossSlots, kBossSlots);
  for (std::size_t k = 0; k < n && bosses.valid(); ++k) l.bosses[k] = ReadSlot(bosses.Item(k), carCount);
  return l;
}

}  // namespace

const char* OponentName(Oponent oponent) {
  const int i = static_cast<int>(oponent);
  // A value outside 0-4 gives an empty string instead of an access past the table.
  return i >= 0 && i < kOponents ? kOponentNames[static_cast<std::size_t>(i)] : "";
}

DataResult<CareerData> LoadCareer(const std::string& path, int carCount) {
  DataFile file(path);
  DataNode root = file.Root();
  CareerData career;
  const DataNode levels = root.Field("levels");
  const std::size_t n = levels.Size(kCareerLevels, kCareerLevels);
  for (std::size_t i = 0; i < n && file.ok(); ++i)
    career.levels.push_back(ReadLevel(levels.Item(i), static_cast<int>(i), carCount));
  if (!file.ok()) return DataResult<CareerData>::Fail(file.error());
  return DataResult<CareerData>::Ok(std::move(career));
}

}  // namespace zr
