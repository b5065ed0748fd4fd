// The game's data files, loaded once: the car catalogue, the career and the strip tuning.
#pragma once
#include <string>

#include "cars/car_catalog.h"
#include "cars/tuning_data.h"
#include "career/career_data.h"

namespace zr {

struct GameContent {
  CarCatalogData catalog;
  CareerData career;
  TuningData tuning;

  // Loads from DataDir(); on a fault, null and `error` names the file and field.
  static const GameContent* Load(std::string* error);
  // The loaded content; loads it on first use and stops the program with the message on a fault.
  static const GameContent& Shared();
};

}  // namespace zr
