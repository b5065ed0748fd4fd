#include "race/meter/zone_cue.h"

#include "platform/audio/audio_source.h"
#include "platform/ui/ui_sprite.h"
#include "race/meter/meter_script.h"

namespace zr {

void ZoneCue::Start() {
  if (GasFill) lastFill_ = GasFill->fillAmount();
  if (myMeter) lastLaunched_ = myMeter->launched;
}

void ZoneCue::LateUpdate() {
  if (!myMeter || !GasFill) return;
  const float fill = GasFill->fillAmount();
  const bool launched = myMeter->launched;
  // Only a rising needle counts: falling back through the zone after a late shift or a lifted
  // pedal would call "shift" when it is too late. The launch swaps the zone bounds, so the frame
  // of the launch starts afresh.
  const bool entered = MeterScript::ZoneOf(fill, launched) == 1 && fill > lastFill_ &&
                       (launched != lastLaunched_ || MeterScript::ZoneOf(lastFill_, launched) != 1);
  lastFill_ = fill;
  lastLaunched_ = launched;
  if (!entered || myMeter->RaceEnded) return;
  ++tonesPlayed_;
  if (ToneSource && Tone) ToneSource->PlayOneShot(Tone);
}

}  // namespace zr
