#include "content/game_content.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cars/data_file.h"

namespace zr {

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
  loaded = std::move(content);
  return loaded.get();
}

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
