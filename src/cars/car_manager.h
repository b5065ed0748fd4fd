// The older car chooser: it only remembers the stored selection index. Nothing in the garage
// flows uses it.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace zr {

class GameObject;

class CarManager : public Component {
 public:
  std::vector<GameObject*> CarInUse;
  int CarToSelect = 0;
  std::vector<GameObject*> CarSpecs;

  void NextCar() {}

 protected:
  void Awake() override;
};

}  // namespace zr
