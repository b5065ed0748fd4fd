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

}  // namespace zr::sounds
