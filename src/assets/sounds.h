// The game's sounds, synthesised once and shared.
#pragma once
#include "platform/audio/audio_clip.h"

namespace zr::sounds {

AudioClipPtr EngineLoop();
AudioClipPtr Shift();
AudioClipPtr TireSqueal();
AudioClipPtr Nitrous();
AudioClipPtr Click();
AudioClipPtr Coins();
AudioClipPtr Win();
AudioClipPtr Lose();
AudioClipPtr Beep();
AudioClipPtr GoBeep();
AudioClipPtr Swish();
AudioClipPtr Music();
AudioClipPtr Crowd();
// The zone cue: a short high chime, clear of the countdown's beeps and over the engine.
AudioClipPtr ZoneTone();

}  // namespace zr::sounds
