// Which units the player reads distances and speeds in when they have not chosen: the locale's.
#pragma once
#include <string>
#include <string_view>

namespace zr {

// keys::UnitsImperial for the territories that measure in miles (US, Liberia, Myanmar) and for a
// locale that names none ("C", "POSIX", unset: the game's first audience); keys::UnitsMetric
// otherwise. `locale` as in LANG: language_TERRITORY.codeset@modifier.
std::string_view UnitsForLocale(std::string_view locale);
// From the environment, as the C library picks the measurement category: LC_ALL, then
// LC_MEASUREMENT, then LANG, the first one set and not empty.
std::string_view LocaleUnits();

// SI inside the game; these turn figures into what the player reads.
namespace units {
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerMile = 1609.344;
constexpr double FeetToMetres(double ft) { return ft * kMetresPerFoot; }
constexpr double MetresToFeet(double m) { return m / kMetresPerFoot; }
constexpr double MpsToMph(double mps) { return mps * 3600.0 / kMetresPerMile; }
constexpr double MpsToKmh(double mps) { return mps * 3.6; }
// In the player's units: km/h and metres when `metric`, else mph and feet.
constexpr double ShownSpeed(double mps, bool metric) { return metric ? MpsToKmh(mps) : MpsToMph(mps); }
constexpr double ShownDistance(double metres, bool metric) { return metric ? metres : MetresToFeet(metres); }
// A figure as the printf `pattern` (one double conversion, such as "%+.3f") writes it.
std::string Format(const char* pattern, double v);
}  // namespace units

}  // namespace zr
