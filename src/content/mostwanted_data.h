// The most-wanted file's configuration: its three criminal slots (id, bust reward, the slot the
// bust opens next) and how many portraits there are to draw from.
#pragma once
#include <array>
#include <string>

#include "cars/data_file.h"

namespace zr {

struct CriminalSlotData {
  int id = 0;
  int reward = 0;
  int nextCriminal = 0;  // the slot opened three hours after this one's bust; 0 for none
};

struct MostWantedData {
  static constexpr int kSlots = 3;
  static constexpr int kMaxPortraits = 22;  // the sprites "criminal_1" … "criminal_22"
  int portraits = kMaxPortraits;
  std::array<CriminalSlotData, kSlots> slots{};
};

// Reads and checks data/mostwanted.json (or another file of that form): exactly three slots with
// ids 1, 2, 3 in order, each linking to a later slot or to none.
DataResult<MostWantedData> LoadMostWantedData(const std::string& path);

}  // namespace zr
