// The race cars' looks. The player's car wears the paint, vinyl and vinyl colour the garage saved
// for it; the opponent's car gets a random paint and vinyl each race.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace zr {

class Material;

// On each player car of the race scene. Before its first frame, unless the race is the tutorial
// (which keeps its own livery), it reads the car's saved paint, applied vinyl and that vinyl's
// colour and sets them on the body. Ids outside the palette or the car's vinyls fall back to
// the car's first look, with a warning.
class GetCarVisuals : public Component {
 public:
 private:
  std::string CarName;

 public:
  int CarColorID = 0;
  int CurrentVinylIndex = 0;
  int VinylColorID = 0;
  std::shared_ptr<Material> mymaterial;  // the body the car's scrolling backdrop also paints
  std::vector<glm::vec4> colours;        // the palette of paint and vinyl colours
  std::vector<std::string> myTextures;   // the car's vinyl textures; entry 0 is the bare body
  std::string CurrentTexture;

  // What the car's controller and catalogue record know, handed over by the scene.
  std::string OldCarName;  // key name of the car's saved keys
  int StockColorID = 0;    // factory paint: the paint of a car never painted

  const std::string& carName() const { return CarName; }

 protected:
  void Start() override;

 private:
  int Checked(int id, int count, int fallback, const char* what) const;
};

// On each opponent car of the race scene. When created it draws a vinyl and (for a car that is
// not a police car) a paint. The draws come from a generator of its own, forked from the
// engine's, so the race's random stream stays where it was.
class GetCustomizationData : public Component {
 public:
  std::vector<glm::vec4> CarsColours;  // the palette
  std::vector<std::string> Vinyls;     // vinyl textures an opponent may wear; entry 0 is bare
  std::shared_ptr<Material> myMaterial;

 private:
  int ColorId = 0;
  int VinylId = 0;

 public:
  bool isCop = false;
  glm::vec4 CopColor{0.0f, 0.0f, 0.0f, 1.0f};

  int colorId() const { return ColorId; }
  int vinylId() const { return VinylId; }

 protected:
  void Awake() override;
};

}  // namespace zr
