/*
 * Chooses imperial or metric from a locale's territory and formats figures as text.
 */
#include "profile/units.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "profile/saved_keys.h"

namespace zr {

std::string_view UnitsForLocale(std::string_view locale) {
  const std::size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return keys::UnitsImperial;
  std::string_view territory = locale.substr(underscore + 1);
  // "en_US.UTF-8" is first "US.UTF-8", then "US"; with neither mark present the rest is kept
  // whole.
  territory = territory.substr(0, territory.find_first_of(".@"));
  for (std::string_view miles : {"US", "LR", "MM"})
    if (territory == miles) return keys::UnitsImperial;
  return keys::UnitsMetric;
}

std::string_view LocaleUnits() {
  for (const char* name : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return UnitsForLocale(value);
  }
  return keys::UnitsImperial;
}

std::string units::Format(const char* pattern, double v) {
  char buf[48];
  // At most 47 characters fit beside the closing zero; longer text is cut off.
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

}  // namespace zr
