// Every key of the saved state, written once. Plain keys are constants; composed keys are built
// here from their variable parts, exactly as stored (some pieces join without an underscore, the
// turbo stage key has a blank after its underscore, the last-run key starts with "Car+").
#pragma once
#include <string>
#include <string_view>

namespace zr::keys {

// Player profile.
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* Tokens = "Tokens";
inline constexpr const char* PowerBonus = "P_PowerBonus";
inline constexpr const char* DistanceTravel = "DistanceTravel";
std::string StreetRaceRanking(int season);  // "Season_" n "_StreetRaceRanking"
std::string RankingRaceLevel(int season);   // "Season_" n "_RankingRaceLevel"
std::string SeasonBestTime(int season);     // "Season_" n "_Besttime", milliseconds
std::string SeasonBestTimeText(int season);  // "Season_" n "_BesttimeString"

// Settings, first run and counters.
inline constexpr const char* isFX = "isFX";
inline constexpr const char* isMusic = "isMusic";
inline constexpr const char* isFirstRun = "isFirstRun";
inline constexpr const char* isFirstRunFailed = "isFirstRunFailed";
inline constexpr const char* isAssistantAppeared = "isAssistantAppeared";
inline constexpr const char* isTutorial = "isTutorial";
inline constexpr const char* GameCount = "GameCount";
// The time slip's units: UnitsImperial (mph, ft) or UnitsMetric (km/h, m); by default the locale's.
inline constexpr const char* Units = "Units";
inline constexpr const char* UnitsImperial = "imperial";
inline constexpr const char* UnitsMetric = "metric";
// 1 (the default) shows the ghost of the best run of the same car and season in a race; 0 hides it.
inline constexpr const char* GhostSetting = "Settings.Ghost";
// 1 marks the rev meter's zones with shapes and labels and sounds a tone as the needle enters the
// perfect zone; 0 (the default) leaves the colours alone.
inline constexpr const char* ZoneCuesSetting = "Settings.ZoneCues";
// 1 mirrors the race controls left to right; 0 (the default) keeps the pedal and shift on the right.
inline constexpr const char* LeftHandedSetting = "Settings.LeftHanded";

// Race-menu opponents.
inline constexpr const char* StreetRaceScore = "StreetRaceScore";
inline constexpr const char* isStreetRacePlayed = "isStreetRacePlayed";
inline constexpr const char* RankingRaceScore = "RankingRaceScore";
inline constexpr const char* isRankingtRacePlayed = "isRankingtRacePlayed";

// Career levels and bosses.
std::string LevelFinished(int level);                  // "isLevel_" level "_finished"
std::string LevelCurrentOponent(int level);            // "Level_" level "_CurrentOponent"
std::string BossBeated(int level, int boss);           // "isLevel_" level "_Boss_" boss "_Beated"
std::string OponentBeated(int level, int boss);        // "isLevel" level "_" boss "_oponenetbeated"

// Most-wanted files.
inline constexpr const char* CriminalFileDate = "CriminalFileDate";
inline constexpr const char* CriminalFileEndDate = "CriminalFileEndDate";
inline constexpr const char* CurrentCriminalId = "CurrentCriminalId";
std::string RandomCriminal(int slot);           // "random" slot "_criminal", slot 1 to 3
std::string CriminalAvailable(int id);          // id "_CriminalAvailable"
std::string CriminalTimer(int id);              // id "_isCriminalTimer"
std::string CriminalBusted(int id);             // id "_isCriminalBusted"
std::string CriminalAvailableTime(int id);      // id "_CriminalAvailableTime"
std::string CriminalBustedTime(int id);         // id "_CriminalBustedTime"

// The car catalogue.
inline constexpr const char* PlayerCarId = "Player_C_CarID";
inline constexpr const char* PlayerCarName = "Player_C_CarName";
inline constexpr const char* CarScore = "CarScore";

// One car's record; `car` is its key name (CarName), inserted as stored, spaces and all.
namespace car {
std::string Purchased(std::string_view car);                  // "Car_" N "_isPurchased"
std::string Pro(std::string_view car);                        // "Car_" N "_isPro"
std::string Price(std::string_view car, bool pro);            // "Car_" N "_ProPrice" or "_Price"
std::string StockPower(std::string_view car);
std::string StockWeight(std::string_view car);
std::string StockGrip(std::string_view car);
std::string StockGear(std::string_view car);
// Stage keys by upgrade kind, 0 tire .. 6 turbo ("Car_" N "_ Turbo_StageLevel" has the blank).
std::string Stage(std::string_view car, int kind);
std::string Score(std::string_view car);                      // "Car_" N "Score"
std::string ColourId(std::string_view car);                   // "Car_" N "_ColourId"
std::string CurrentVinylId(std::string_view car);             // "Car_" N "_CurrentVinylID"
std::string VinylColourId(std::string_view car, int vinyl);   // "Car" N "_Vinyl_" i "_ColourID"
std::string VinylPurchased(std::string_view car, int vinyl);  // "isCar" N "_" i "_VinylPurchased", i from 1
std::string BareVinylPurchased(std::string_view car);         // "isCar_" N "_0_VinylPurchased"
std::string LastRunTime(std::string_view car);                // "Car+" N "_LastRunTime"
}  // namespace car

// The stand-alone car lock and the older car chooser.
inline constexpr const char* SelectedIndex = "SelectedIndex";
inline constexpr const char* Money = "Money";
inline constexpr const char* FPoints = "FPoints";
namespace carlock {
std::string Lock(std::string_view car);         // the car's name itself: "Locked" or "Unlocked"
std::string Colour(std::string_view car);       // N "_Color"
std::string StockColour(std::string_view car);  // N "_StockColor"
}  // namespace carlock

}  // namespace zr::keys
