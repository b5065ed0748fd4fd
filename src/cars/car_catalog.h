// The car catalogue as data/cars.json gives it: every car's fixed record (names, class, level,
// prices, stock stats, vinyls, upgrade tables), its race tuning and its body shape, and the five
// police cars. Plain values; the garage and race components are built from them.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cars/data_file.h"

namespace zr {

inline constexpr int kCarLevels = 5;
inline constexpr int kCarsPerLevel = 5;  // level L holds car ids 5 (L - 1) to 5 L - 1
inline constexpr int kGears = 5;
inline constexpr int kUpgradeKinds = 7;
inline constexpr int kUpgradeStages = 4;  // stages 0 to 3; table entry s buys stage s
inline constexpr int kNitrousLevels = 4;  // nitrous stages 0 to 3
inline constexpr int kPoliceCars = 5;     // one per season

// The order of the upgrade kinds everywhere: tables, screens, saved keys.
enum class UpgradeKind { Tire, Nitrous, Exhaust, Engine, Gearbox, Body, Turbo };
// The prefix of a kind's two tables in the data file: "Tire" for "TireUpgrade_Cost" and "_Value".
const char* UpgradeTableName(UpgradeKind kind);

// What the procedural mesh generator builds a body from.
enum class BodyStyle { Hatch, Sedan, Coupe, Muscle, Wedge, Hyper };
const char* BodyStyleName(BodyStyle style);

// The artwork a vinyl texture is drawn with; entry 0 of a car's vinyls is always the bare body.
enum class VinylPattern { None, Stripes, Flames, Tribal, Checker, Bolt, Digits, Circuit, Splatter, Waves, Stars, Scales, Shards };
const char* VinylPatternName(VinylPattern pattern);
// The registered texture a vinyl pattern is drawn on ("vinyl_none" is the bare body).
std::string VinylTextureName(VinylPattern pattern);

// The colour id a vinyl wears before the player picks one: white, black for vinyl 2.
inline constexpr int kVinylColourDefault = 9;
inline constexpr int kVinylTwoColourDefault = 11;
constexpr int DefaultVinylColour(int vinyl) { return vinyl == 2 ? kVinylTwoColourDefault : kVinylColourDefault; }

struct Rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// One upgrade kind of one car: entry s is the price, and the stat gain, of raising the stage
// from s - 1 to s; entry 0 is never bought.
struct UpgradeTable {
  std::vector<int> cost;
  std::vector<int> value;
};

// One vinyl of one car; the fields are the per-vinyl entries of the car record's arrays.
struct VinylData {
  VinylPattern pattern = VinylPattern::None;
  bool isProVinyl = false;       // paid in gold
  bool isVinylPurchased = false;  // owned before any purchase (the bare body)
  int VinylCost = 0;
  int RewardMoney = 0;  // extra coins per race while applied
  int VinylsColorID = 9;
};

// Body proportions in world units (metres) and shares of the body (0 to 1).
struct CarShape {
  BodyStyle bodyStyle = BodyStyle::Coupe;
  float length = 4.5f, width = 1.9f, height = 1.3f;
  float roofLine = 0.5f;       // rear roof slope: 0 squared-off, 1 a long fastback to the tail
  float cabinPosition = 0.5f;  // centre of the cabin along the body: 0 nose, 1 tail
  float nose = 0.5f;           // 0 a blunt upright front, 1 a long low wedge
  float spoiler = 0.0f;        // wing height above the deck; 0 for none
  float wheelSize = 0.34f;     // wheel radius
};

// How a car model drives, as the player's car or the opponent's (same motion model).
struct CarTuning {
  std::array<int, kGears> GearSpeed{};  // entry g - 1: top speed value and distance factor of gear g
  float BrakePower = 0.0f;              // speed value lost per second after the finish
  int MaxSpeed = 130;                   // rev needle speed before the start, degrees per second
  int MeterUp = 30;                     // rev needle climb after each shift, degrees per second
  float RMP_Multiplier = 0.0f;          // growth rate before any shift has been judged
  float Early_multiplier = 1.5f;
  float Perfect_multiplier = 8.0f;
  float late_multiplier = 0.5f;
  std::vector<float> Nos_Multiplier;  // starting boost factor by nitrous level, 0 to 3 at least
};

// How a car model shifts when it is the opponent; exactly the first set flag counts.
struct OpponentTuning {
  bool isEasy = false;
  bool isMedium = false;
  bool isBoss = false;
};

// One catalogue car; field names are those of the car record it configures.
struct CarData {
  int id = 0;
  std::string CarName;  // key name of every saved key of the car
  std::string myName;   // display name
  int carclass = 0;     // 0 D, 1 E, 2 F
  std::string engineclass;
  int CarLevel = 1;
  bool isPro = false;  // bought with gold instead of silver
  bool isPurchased = false;
  int Price = 0;  // silver, or gold for a pro car
  int CarTokens = 0;
  int C_Car_Score = 0;
  int StockPower_Value = 0;
  int StockeWeight_Value = 0;
  int StockGrip_Value = 0;
  int StockGear_Value = 0;
  Rgba StockColor;
  int StockColorID = 0;  // index of the factory paint in the paint palette
  std::vector<VinylData> vinyls;
  std::array<UpgradeTable, kUpgradeKinds> upgrades;  // by UpgradeKind
  CarTuning race;
  OpponentTuning opponent;
  CarShape shape;

  const UpgradeTable& Upgrade(UpgradeKind kind) const { return upgrades[static_cast<int>(kind)]; }
};

// A police car of the most-wanted chases; entry s - 1 of the list serves season s.
struct PoliceCarData {
  int season = 1;
  std::string name;         // written to the race record as the player's car
  std::string classLetter;  // written as both cars' class letter
  Rgba StockColor;
  CarTuning race;
  CarShape shape;
};

struct CarCatalogData {
  std::vector<CarData> cars;  // index = car id
  std::vector<PoliceCarData> police;
};

// An RGBA colour written as four numbers from 0 to 1.
Rgba ReadRgba(const DataNode& node);

// Reads and checks data/cars.json (or another file of that form).
DataResult<CarCatalogData> LoadCarCatalog(const std::string& path);

}  // namespace zr
