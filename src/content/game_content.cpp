/*
 * Loads the data files one after another into a single GameContent that lives for the rest of the
 * run. Load stops at the first fault and hands its message back, while Shared turns that fault
 * into a message on stderr and an exit. Besides each loader's own checks, the cars' colour ids are
 * compared with the palette, which takes both files.
 */
#include "content/game_content.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cars/data_file.h"

namespace zr {

// Returns at the first bad id, testing a car's stock colour before its vinyls. With 12 colours the
// ids 0 to 11 pass, and 12 or -1 is reported.
std::string CheckColourIds(const CarCatalogData& catalog, const PaletteData& palette, const std::string& carsPath) {
  const int colours = static_cast<int>(palette.colours.size());
  auto problem = [&](const std::string& field, int id) {
    return carsPath + ": " + field + ": " + std::to_string(id) + " is not an entry of the palette (" +
           std::to_string(colours) + " colours)";
  };
  for (const CarData& car : catalog.cars) {
    const std::string at = "cars[" + std::to_string(car.id) + "]";
    if (car.StockColorID < 0 || car.StockColorID >= colours) return problem(at + ".StockColorID", car.StockColorID);
    for (size_t v = 0; v < car.vinyls.size(); ++v) {
      const int id = car.vinyls[v].VinylsColorID;
      if (id < 0 || id >= colours) return problem(at + ".vinyls[" + std::to_string(v) + "].VinylsColorID", id);
    }
  }
  return {};
}

// Content is built in a local object and moved to the static only when every step has passed. A
// failed load therefore leaves nothing half filled behind, and the next call starts again from the
// first file. Once loaded, later calls return the same pointer and leave `error` untouched.
const GameContent* GameContent::Load(std::string* error) {
  static std::unique_ptr<GameContent> loaded;
  if (loaded) return loaded.get();
  auto content = std::make_unique<GameContent>();
  auto cars = LoadCarCatalog(DataPath("cars.json"));
  if (!cars.ok()) {
    *error = cars.error();
    return nullptr;
  }
  content->catalog = std::move(cars.value());
  // The career loader is given the number of cars, so the catalogue has to be in place first.
  auto career = LoadCareer(DataPath("career.json"), static_cast<int>(content->catalog.cars.size()));
  if (!career.ok()) {
    *error = career.error();
    return nullptr;
  }
  content->career = std::move(career.value());
  auto tuning = LoadTuning(DataPath("tuning.json"));
  if (!tuning.ok()) {
    *error = tuning.error();
    return nullptr;
  }
  content->tuning = std::move(tuning.value());
  auto palette = LoadPalette(DataPath("palette.json"));
  if (!palette.ok()) {
    *error = palette.error();
    return nullptr;
  }
  content->palette = std::move(palette.value());
  // Saved colour ids start from the catalogue's: each must name a palette entry.
  *error = CheckColourIds(content->catalog, content->palette, DataPath("cars.json"));
  if (!error->empty()) return nullptr;
  auto texts = LoadTexts(DataPath("texts.json"));
  if (!texts.ok()) {
    *error = texts.error();
    return nullptr;
  }
  content->texts = std::move(texts.value());
  auto menu = LoadMenuData(DataPath("menu.json"));
  if (!menu.ok()) {
    *error = menu.error();
    return nullptr;
  }
  content->menu = std::move(menu.value());
  auto shops = LoadShopData(DataPath("shops.json"));
  if (!shops.ok()) {
    *error = shops.error();
    return nullptr;
  }
  content->shops = std::move(shops.value());
  auto mostwanted = LoadMostWantedData(DataPath("mostwanted.json"));
  if (!mostwanted.ok()) {
    *error = mostwanted.error();
    return nullptr;
  }
  content->mostwanted = std::move(mostwanted.value());
  loaded = std::move(content);
  return loaded.get();
}

// Never returns without content, so callers need no null test.
const GameContent& GameContent::Shared() {
  std::string error;
  const GameContent* content = Load(&error);
  if (!content) {
    std::fprintf(stderr, "zarvek: %s\n", error.c_str());
    std::exit(1);
  }
  return *content;
}

}  // namespace zr
