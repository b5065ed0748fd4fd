// The game's sounds, shared. Each knows its length at once and is synthesised on first need, so a
// run that nothing hears (headless, no recording) synthesises none; a game that plays them starts
// them on worker threads and keeps them in a disk cache.
#pragma once
#include <string>
#include <vector>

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

// Starts making every shared sound on worker threads, longest first, reading and storing them in
// `cacheDirectory` (none when empty, as until this is called); returns at once. Later calls do
// nothing.
void PrepareInBackground(std::string cacheDirectory);
// Waits for what PrepareInBackground started.
void WaitPrepared();

// Every sound afresh, not shared and not yet made, through the cache in `cacheDirectory` (none if
// empty): for measuring synthesis and the cache.
std::vector<AudioClipPtr> MakeAll(const std::string& cacheDirectory);
// How many sounds this process has synthesised (cache hits not counted).
int SynthesisCount();

}  // namespace zr::sounds
