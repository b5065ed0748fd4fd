/*
 * Builds the car catalogue from its data file and checks each record while reading it.
 * LoadCarCatalog reads the cars, then the police cars; both kinds of record share the readers for
 * tuning, shape and colour. Each record reader also receives the records before it, to refuse
 * duplicate names. Problems are reported on the node concerned, the loops stop between records
 * once the file is no longer ok, and the caller gets either the error or the complete catalogue.
 */
#include "cars/car_catalog.h"

#include <cstddef>

#include "cars/data_limits.h"

namespace zr {
namespace {

// Must follow the order of UpgradeKind, which indexes it. The entry for Gearbox is "Gear", so its
// tables are GearUpgrade_Cost and GearUpgrade_Value.
constexpr std::array<const char*, kUpgradeKinds> kUpgradeNames = {"Tire", "Nitrous", "Exhaust", "Engine",
                                                                  "Gear", "Body",    "Turbo"};
constexpr std::array<const char*, 6> kBodyStyleNames = {"hatch", "sedan", "coupe", "muscle", "wedge", "hyper"};
// The order must match VinylPattern: VinylPatternName indexes by enumeration value, and the
// texture names are built from these words, so Bolt gives "vinyl_bolt".
constexpr std::array<const char*, 13> kVinylPatternNames = {"none",   "stripes", "flames",  "tribal", "checker",
                                                            "bolt",   "digits",  "circuit", "splatter",
                                                            "waves",  "stars",   "scales",  "shards"};
// Indexed by carclass, whose accepted range 0 to 2 must grow together with this list.
constexpr const char* kClassLetters[] = {"D", "E", "F"};

CarTuning ReadTuning(const DataNode& node) {
  CarTuning t;
  const DataNode gears = node.Field("GearSpeed");
  // Exactly five entries are asked for because GearSpeed is a fixed array of kGears.
  const std::size_t n = gears.Size(kGears, kGears);
  for (std::size_t g = 0; g < n; ++g) t.GearSpeed[g] = gears.Item(g).Int(1, 1000);
  t.BrakePower = node.Field("BrakePower").Float(0.01f, 1000.0f);
  t.MaxSpeed = node.Field("MaxSpeed").Int(1, 2000);
  t.MeterUp = node.Field("MeterUp").Int(1, 2000);
  t.RMP_Multiplier = node.Field("RMP_Multiplier").Float(0.0f, 100.0f);
  t.Early_multiplier = node.Field("Early_multiplier").Float(0.01f, 100.0f);
  t.Perfect_multiplier = node.Field("Perfect_multiplier").Float(0.01f, 100.0f);
  t.late_multiplier = node.Field("late_multiplier").Float(0.01f, 100.0f);
  const DataNode nos = node.Field("Nos_Multiplier");
  // Only a minimum is given here: a longer list is read in full, since Nos_Multiplier is a vector.
  const std::size_t levels = nos.Size(kNitrousLevels);
  for (std::size_t i = 0; i < levels; ++i) t.Nos_Multiplier.push_back(nos.Item(i).Float(0.0f, 100.0f));
  return t;
}

CarShape ReadShape(const DataNode& node) {
  CarShape s;
  s.bodyStyle = ReadName<BodyStyle>(node.Field("bodyStyle"), kBodyStyleNames);
  s.length = node.Field("length").Float(2.5f, 7.0f);
  s.width = node.Field("width").Float(1.2f, 3.0f);
  s.height = node.Field("height").Float(0.8f, 2.2f);
  s.roofLine = node.Field("roofLine").Float(0.0f, 1.0f);
  s.cabinPosition = node.Field("cabinPosition").Float(0.0f, 1.0f);
  s.nose = node.Field("nose").Float(0.0f, 1.0f);
  s.spoiler = node.Field("spoiler").Float(0.0f, 1.0f);
  s.wheelSize = node.Field("wheelSize").Float(0.2f, 0.6f);
  return s;
}

VinylData ReadVinyl(const DataNode& node) {
  VinylData v;
  v.pattern = ReadName<VinylPattern>(node.Field("pattern"), kVinylPatternNames);
  v.isProVinyl = node.Field("isProVinyl").Bool();
  v.isVinylPurchased = node.Field("isVinylPurchased").Bool();
  v.VinylCost = node.Field("VinylCost").Int(0, kMaxDataAmount);
  v.RewardMoney = node.Field("RewardMoney").Int(0, kMaxDataAmount);
  v.VinylsColorID = node.Field("VinylsColorID").Int(0);
  return v;
}

UpgradeTable ReadUpgradeTable(const DataNode& car, const std::string& name) {
  UpgradeTable t;
  const DataNode cost = car.Field(name + "Upgrade_Cost");
  const std::size_t costs = cost.Size(kUpgradeStages);
  for (std::size_t s = 0; s < costs; ++s) t.cost.push_back(cost.Item(s).Int(0, kMaxDataAmount));
  const DataNode value = car.Field(name + "Upgrade_Value");
  const std::size_t values = value.Size(kUpgradeStages);
  // Unlike a cost, a stat change may be negative, so the range runs both ways from zero.
  for (std::size_t s = 0; s < values; ++s) t.value.push_back(value.Item(s).Int(-kMaxDataAmount, kMaxDataAmount));
  return t;
}

CarData ReadCar(const DataNode& node, int index, const std::vector<CarData>& earlier) {
  CarData c;
  const DataNode id = node.Field("id");
  c.id = id.Int();
  // The id must equal the position in the list, because the catalogue is indexed by car id; the
  // car at position 7 must say 7.
  if (id.valid() && c.id != index)
    id.Fail("expected " + std::to_string(index) + " (ids follow the order of the list), found " +
            std::to_string(c.id));

  const DataNode key = node.Field("CarName");
  c.CarName = key.String();
  // CarName is part of the car's saved keys, so two cars with one name would share their saved
  // data. The loop compares against the cars read so far, which is enough to catch each pair once.
  for (const CarData& other : earlier) {
    if (key.valid() && other.CarName == c.CarName)
      key.Fail("\"" + c.CarName + "\" is already the key name of cars[" + std::to_string(other.id) + "]");
  }
  c.myName = node.Field("myName").String();
  c.carclass = node.Field("carclass").Int(0, 2);
  const DataNode letter = node.Field("engineclass");
  c.engineclass = letter.String();
  // The letter repeats what carclass says and the two must agree: carclass 1 needs "E".
  if (letter.valid() && c.engineclass != kClassLetters[c.carclass])
    letter.Fail("\"" + c.engineclass + "\" does not match carclass " + std::to_string(c.carclass) + ", which is \"" +
                kClassLetters[c.carclass] + "\"");
  c.CarLevel = node.Field("CarLevel").Int(1, kCarLevels);
  c.isPro = node.Field("isPro").Bool();
  c.isPurchased = node.Field("isPurchased").Bool();
  c.Price = node.Field("Price").Int(0, kMaxDataAmount);
  c.CarTokens = node.Field("CarTokens").Int(0, kMaxDataAmount);
  c.C_Car_Score = node.Field("C_Car_Score").Int(0, kMaxDataAmount);
  c.StockPower_Value = node.Field("StockPower_Value").Int(0, kMaxDataAmount);
  c.StockeWeight_Value = node.Field("StockeWeight_Value").Int(0, kMaxDataAmount);
  c.StockGrip_Value = node.Field("StockGrip_Value").Int(0, kMaxDataAmount);
  c.StockGear_Value = node.Field("StockGear_Value").Int(0, kMaxDataAmount);
  c.StockColor = ReadRgba(node.Field("StockColor"));
  c.StockColorID = node.Field("StockColorID").Int(0);

  const DataNode vinyls = node.Field("vinyls");
  // At least one vinyl is required, because entry 0 is examined below as the bare body.
  const std::size_t n = vinyls.Size(1);
  for (std::size_t i = 0; i < n && vinyls.valid(); ++i) c.vinyls.push_back(ReadVinyl(vinyls.Item(i)));
  // The valid() test has to come first: the loop adds nothing for a list that is not valid, and
  // c.vinyls[0] would then not exist.
  if (vinyls.valid() && c.vinyls[0].pattern != VinylPattern::None)
    vinyls.Item(0).Field("pattern").Fail("the first vinyl is the bare body: expected \"none\"");
  if (vinyls.valid() && !c.vinyls[0].isVinylPurchased)
    vinyls.Item(0).Field("isVinylPurchased").Fail("the bare body is always owned: expected true");

  // The loop index is the UpgradeKind value, which is how CarData::Upgrade finds the table again.
  for (int k = 0; k < kUpgradeKinds; ++k) c.upgrades[k] = ReadUpgradeTable(node, kUpgradeNames[k]);

  const DataNode race = node.Field("race");
  c.race = ReadTuning(race);
  // The opponent flags sit inside the race object, next to the tuning values that ReadTuning takes
  // from it.
  const DataNode opponent = race.Field("opponent");
  c.opponent.isEasy = opponent.Field("isEasy").Bool();
  c.opponent.isMedium = opponent.Field("isMedium").Bool();
  c.opponent.isBoss = opponent.Field("isBoss").Bool();
  // Without a difficulty the opponent's launch shift never puts it into first gear.
  if (opponent.valid() && !c.opponent.isEasy && !c.opponent.isMedium && !c.opponent.isBoss)
    opponent.Fail("one of isEasy, isMedium and isBoss must be true");

  c.shape = ReadShape(node.Field("shape"));
  return c;
}

PoliceCarData ReadPoliceCar(const DataNode& node, int index, const std::vector<PoliceCarData>& earlier) {
  PoliceCarData p;
  const DataNode season = node.Field("season");
  p.season = season.Int();
  // Seasons count from 1 and positions from 0, so the first police car must say season 1 and the
  // fifth season 5.
  if (season.valid() && p.season != index + 1)
    season.Fail("expected " + std::to_string(index + 1) + " (one police car per season, in order), found " +
                std::to_string(p.season));
  const DataNode name = node.Field("name");
  p.name = name.String();
  // Names must differ between police cars; the message gives the season of the one that already
  // has the name.
  for (const PoliceCarData& other : earlier) {
    if (name.valid() && other.name == p.name)
      name.Fail("\"" + p.name + "\" is already the police car of season " + std::to_string(other.season));
  }
  p.classLetter = node.Field("classLetter").String();
  p.StockColor = ReadRgba(node.Field("StockColor"));
  p.race = ReadTuning(node.Field("race"));
  p.shape = ReadShape(node.Field("shape"));
  return p;
}

}  // namespace

Rgba ReadRgba(const DataNode& node) {
  Rgba c;
  // Without exactly four numbers the default colour comes back, opaque black (0, 0, 0, 1), and no
  // component is read.
  if (node.Size(4, 4) != 4) return c;
  c.r = node.Item(0).Float(0.0f, 1.0f);
  c.g = node.Item(1).Float(0.0f, 1.0f);
  c.b = node.Item(2).Float(0.0f, 1.0f);
  c.a = node.Item(3).Float(0.0f, 1.0f);
  return c;
}

std::string VinylTextureName(VinylPattern pattern) { return std::string("vinyl_") + VinylPatternName(pattern); }

// This lookup and the two after it index without a range check, so a value cast from an integer
// must be a declared enumerator.
const char* UpgradeTableName(UpgradeKind kind) { return kUpgradeNames[static_cast<int>(kind)]; }
const char* BodyStyleName(BodyStyle style) { return kBodyStyleNames[static_cast<int>(style)]; }
const char* VinylPatternName(VinylPattern pattern) { return kVinylPatternNames[static_cast<int>(pattern)]; }

DataResult<CarCatalogData> LoadCarCatalog(const std::string& path) {
  DataFile file(path);
  DataNode root = file.Root();
  CarCatalogData catalog;

  const DataNode cars = root.Field("cars");
  // The minimum is 5 levels of 5 cars, 25 in all; the police list below must have exactly five
  // entries.
  const std::size_t n = cars.Size(kCarLevels * kCarsPerLevel);
  // Passing catalog.cars while appending to it is fine: ReadCar has returned its own CarData
  // before push_back can reallocate the vector.
  for (std::size_t i = 0; i < n && file.ok(); ++i)
    catalog.cars.push_back(ReadCar(cars.Item(i), static_cast<int>(i), catalog.cars));

  const DataNode police = root.Field("police");
  const std::size_t m = police.Size(kPoliceCars, kPoliceCars);
  for (std::size_t i = 0; i < m && file.ok(); ++i)
    catalog.police.push_back(ReadPoliceCar(police.Item(i), static_cast<int>(i), catalog.police));

  // A failure in either list drops everything read so far, so callers never get a partly filled
  // catalogue.
  if (!file.ok()) return DataResult<CarCatalogData>::Fail(file.error());
  return DataResult<CarCatalogData>::Ok(std::move(catalog));
}

}  // namespace zr
