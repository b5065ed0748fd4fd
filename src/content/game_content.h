// The game's data files, loaded once: the car catalogue, the career, the strip tuning, the
// palette, the player-facing texts, the menus' configuration and the shops' offers.
#pragma once
#include <string>

#include "cars/car_catalog.h"
#include "cars/tuning_data.h"
#include "career/career_data.h"
#include "content/menu_data.h"
#include "content/mostwanted_data.h"
#include "content/palette.h"
#include "content/shop_data.h"
#include "content/texts.h"

namespace zr {

struct GameContent {
  CarCatalogData catalog;
  CareerData career;
  TuningData tuning;
  PaletteData palette;
  Texts texts;
  MenuData menu;
  ShopData shops;
  MostWantedData mostwanted;

  // Loads from DataDir(); on a fault, null and `error` names the file and field.
  static const GameContent* Load(std::string* error);
  // The loaded content; loads it on first use and stops the program with the message on a fault.
  static const GameContent& Shared();
};

// The first car colour id that is no entry of the palette, as "<cars file>: <field>: <problem>";
// empty when every id is one.
std::string CheckColourIds(const CarCatalogData& catalog, const PaletteData& palette, const std::string& carsPath);

}  // namespace zr
