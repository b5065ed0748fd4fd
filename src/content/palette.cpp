/*
 * Loads the paint colours, the police paint and the opponents' vinyls, turning pattern names into
 * enum values. Problems gather in the DataFile and decide the result at the end.
 */
#include "content/palette.h"

#include <array>
#include <cstddef>

namespace zr {
namespace {

// Counts the patterns from the last one, so this relies on Shards staying last and the values
// running from 0 without gaps.
constexpr std::size_t kPatterns = static_cast<std::size_t>(VinylPattern::Shards) + 1;

// Each name sits at its enum value, because ReadName casts the matching position straight to
// VinylPattern.
std::array<const char*, kPatterns> PatternNames() {
  std::array<const char*, kPatterns> names{};
  for (std::size_t i = 0; i < kPatterns; ++i) names[i] = VinylPatternName(static_cast<VinylPattern>(i));
  return names;
}

}  // namespace

DataResult<PaletteData> LoadPalette(const std::string& path) {
  DataFile file(path);
  PaletteData p;
  const DataNode root = file.Root();

  const DataNode colours = root.Field("colours");
  const std::size_t n = colours.Size(kMinPaletteColours);
  for (std::size_t i = 0; i < n; ++i) p.colours.push_back(ReadRgba(colours.Item(i)));
  p.police = ReadRgba(root.Field("police"));

  const DataNode vinyls = root.Field("opponentVinyls");
  const std::size_t v = vinyls.Size(1);
  const auto names = PatternNames();
  for (std::size_t i = 0; i < v; ++i) p.opponentVinyls.push_back(ReadName<VinylPattern>(vinyls.Item(i), names));
  // An opponent without a vinyl draws entry 0 and shows it: it must be bare.
  if (file.ok() && p.opponentVinyls[0] != VinylPattern::None) vinyls.Item(0).Fail("must be \"none\", the bare body");

  if (!file.ok()) return DataResult<PaletteData>::Fail(file.error());
  return DataResult<PaletteData>::Ok(std::move(p));
}

}  // namespace zr
