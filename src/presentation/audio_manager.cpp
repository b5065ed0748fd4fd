/*
 * Plays effects by index through one shared source, the race announcement through a source of its
 * own, and music through a third, each subject to the player's saved settings. ReadSettings must
 * run before the flags mean anything, as both start out false; the two toggles then change the
 * flag and the saved value together.
 */
#include "presentation/audio_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zr {

namespace {

// A setting stored as 1 (on) or anything else (off); written as on when absent.
bool ReadSetting(PrefStore& prefs, const char* key) {
  // On first run the key is absent, so 1 is stored and the sound starts enabled.
  if (prefs.HasKey(key)) return prefs.GetInt(key) == 1;
  prefs.SetInt(key, 1);
  return true;
}

}  // namespace

void AudioManager::Awake() { ReadSettings(); }

void AudioManager::ReadSettings() {
  // Whichever caller comes first does the reading; later calls, Awake's included, leave the flags
  // alone.
  if (settingsRead_) return;
  settingsRead_ = true;
  RaceNowAudio = engine().Find("RaceNowAudio");
  isFX = ReadSetting(engine().prefs(), kFxKey);
  isMusic = ReadSetting(engine().prefs(), kMusicKey);
}

void AudioManager::PlayFX(int audioID) {
  if (!isFX) return;
  // Taken before the clip table is consulted, so this identifier needs no entry there when played
  // without a delay.
  if (audioID == kGoRaceID) {
    AudioSource* announce = RaceNowAudio ? RaceNowAudio->GetComponent<AudioSource>() : nullptr;
    if (announce) {
      announce->Play();
    } else {
      Log::Warn("AudioManager: no 'RaceNowAudio' source to announce the race");
    }
    return;
  }
  PlayClip(audioID);
}

void AudioManager::PlayFXDelay(int audioID, float delay) {
  // The setting is judged when the sound is asked for, not when it is due.
  if (!isFX) return;
  StartRoutine(PlayAfter(audioID, delay));
}

void AudioManager::PlayCoins(float delay) { PlayFXDelay(kRewardID, delay); }

Routine AudioManager::PlayAfter(int audioID, float delay) {
  co_await WaitForSeconds(delay);
  // Deliberately not re-checking isFX: a sound already waiting still plays.
  PlayClip(audioID);
}

void AudioManager::PlayClip(int audioID) {
  // The negative test comes before the cast, which would turn -1 into a huge index. With 7 clips,
  // 0 to 6 pass.
  if (audioID < 0 || static_cast<size_t>(audioID) >= FxClips.size() || !Fx) {
    Log::Warn("AudioManager: no effect clip ", audioID, " (", FxClips.size(), " clips", Fx ? "" : ", no Fx source", ")");
    return;
  }
  // One source serves all these effects, so each new one replaces the clip of the last.
  Fx->clip = FxClips[static_cast<size_t>(audioID)];
  Fx->Play();
}

void AudioManager::FxTweak() {
  const bool on = !isFX;
  engine().prefs().SetInt(kFxKey, on ? 1 : 0);
  isFX = on;
}

void AudioManager::MusicTweak() {
  if (isMusic) {
    engine().prefs().SetInt(kMusicKey, 0);
    isMusic = false;
    if (Music) Music->Stop();
  } else {
    engine().prefs().SetInt(kMusicKey, 1);
    isMusic = true;
    if (Music) Music->Play();
  }
}

void AudioManager::StopMusic() {
  if (Music) Music->Stop();
}

void AudioManager::PlayMusic() {
  // Music that the player has switched off stays silent, whoever asks for it.
  if (isMusic && Music) Music->Play();
}

}  // namespace zr
