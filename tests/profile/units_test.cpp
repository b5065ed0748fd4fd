/*
 * Checks which units are chosen for a locale name, one table row per locale.
 */
#include "profile/units.h"

#include <gtest/gtest.h>

#include "profile/saved_keys.h"

namespace zr::test {
namespace {

// The territory must match as a whole: en_USA is not US, so it gets metric. C and POSIX name no
// territory and get imperial.
TEST(Units, TheLocalesTerritoryDecides) {
  const struct {
    const char* locale;
    std::string_view units;
  } cases[] = {
      {"en_US.UTF-8", keys::UnitsImperial}, {"es_US", keys::UnitsImperial},   {"my_MM.UTF-8", keys::UnitsImperial},
      {"en_GB.UTF-8", keys::UnitsMetric},   {"de_DE@euro", keys::UnitsMetric}, {"fr_CA.UTF-8", keys::UnitsMetric},
      {"C.UTF-8", keys::UnitsImperial},     {"POSIX", keys::UnitsImperial},   {"", keys::UnitsImperial},
      {"en_USA", keys::UnitsMetric},
  };
  for (const auto& c : cases) EXPECT_EQ(UnitsForLocale(c.locale), c.units) << c.locale;
}

}  // namespace
}  // namespace zr::test
