// The scene's interface and reward sounds and background music, and the player's two sound
// settings (effects, music), kept in the saved state. Found by the object name "AudioManager".
#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "profile/saved_keys.h"

namespace zr {

class AudioSource;
class GameObject;

// Effect identifiers: the number is the index into AudioManager::FxClips.
enum class MyAudio : int {
  CarEquip = 0,
  CarPurchase = 1,
  Click = 2,
  GoRace = 3,
  Prompt = 4,
  Reward = 5,
  Back = 6,
};

class AudioManager : public Component {
 public:
  static constexpr const char* kFxKey = keys::isFX;
  static constexpr const char* kMusicKey = keys::isMusic;
  static constexpr int kRewardID = static_cast<int>(MyAudio::Reward);
  static constexpr int kGoRaceID = static_cast<int>(MyAudio::GoRace);

  AudioSource* Fx = nullptr;
  AudioSource* Music = nullptr;
  std::vector<AudioClipPtr> FxClips;  // in MyAudio order
  bool isFX = false;
  bool isMusic = false;
  GameObject* RaceNowAudio = nullptr;  // found by name when created

  void PlayFX(int audioID);
  void PlayFX(MyAudio id) { PlayFX(static_cast<int>(id)); }
  void PlayFXDelay(int audioID, float delay);
  void PlayFXDelay(MyAudio id, float delay) { PlayFXDelay(static_cast<int>(id), delay); }
  void PlayCoins(float delay);
  void FxTweak();
  void MusicTweak();
  void StopMusic();
  void PlayMusic();

  // The start-up reads (RaceNowAudio, both settings), done once; Awake calls it, and so do
  // components that wake before the manager and need its settings.
  void ReadSettings();

 protected:
  void Awake() override;

 private:
  Routine PlayAfter(int audioID, float delay);
  // Puts the clip into Fx and plays it; an identifier with no clip is warned about, not read.
  void PlayClip(int audioID);

  bool settingsRead_ = false;
};

}  // namespace zr
