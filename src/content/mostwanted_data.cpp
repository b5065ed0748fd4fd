#include "content/mostwanted_data.h"

#include "cars/data_limits.h"

namespace zr {

DataResult<MostWantedData> LoadMostWantedData(const std::string& path) {
  DataFile file(path);
  MostWantedData d;
  const DataNode root = file.Root();
  // Three distinct portraits are drawn for every file.
  d.portraits = root.Field("portraits").Int(MostWantedData::kSlots, MostWantedData::kMaxPortraits);
  const DataNode list = root.Field("slots");
  const std::size_t n = list.Size(MostWantedData::kSlots, MostWantedData::kSlots);
  for (std::size_t i = 0; i < n && i < d.slots.size(); ++i) {
    const DataNode s = list.Item(i);
    const int expected = static_cast<int>(i) + 1;
    CriminalSlotData& slot = d.slots[i];
    // The saved keys and the race's opponent car are the slot's id: the order is the id.
    slot.id = s.Field("id").Int(expected, expected);
    slot.reward = s.Field("reward").Int(0, kMaxDataAmount);
    // Only forward, so a chain of busts always ends.
    const DataNode next = s.Field("nextCriminal");
    slot.nextCriminal = next.Int(0, MostWantedData::kSlots);
    if (slot.nextCriminal != 0 && slot.nextCriminal <= expected) next.Fail("must be a later slot or 0");
  }
  if (!file.ok()) return DataResult<MostWantedData>::Fail(file.error());
  return DataResult<MostWantedData>::Ok(std::move(d));
}

}  // namespace zr
