/*
 * Sets the pitch each fixed step: a fill of 0.5 gives 0.825.
 */
#include "race/cars/car_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/ui_sprite.h"

namespace zr {

void ZR_CarAudio::FixedUpdate() {
  if (EngineSource && GasFill) EngineSource->pitch = GasFill->fillAmount() * kPitchPerFill;
}

}  // namespace zr
