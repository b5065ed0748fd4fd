#include "cars/car_manager.h"

#include "platform/core/engine.h"
#include "profile/saved_keys.h"

namespace zr {

// Read as it is, without writing a default: the key exists only once the car lock stored it.
void CarManager::Awake() { CarToSelect = engine().prefs().GetInt(keys::SelectedIndex); }

}  // namespace zr
