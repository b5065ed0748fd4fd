// The one palette of paint and vinyl colours that every screen shows and every saved colour id
// indexes (entry 9 white and 11 black: the vinyl colours a car starts with), the police cars'
// paint, and the vinyls an opponent may wear.
#pragma once
#include <string>
#include <vector>

#include "cars/car_catalog.h"

namespace zr {

inline constexpr int kMinPaletteColours = 12;

struct PaletteData {
  std::vector<Rgba> colours;
  Rgba police;
  std::vector<VinylPattern> opponentVinyls;  // entry 0 is the bare body
};

// Reads and checks data/palette.json (or another file of that form).
DataResult<PaletteData> LoadPalette(const std::string& path);

}  // namespace zr
