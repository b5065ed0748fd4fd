/*
 * Plays the intro with two timed routines started together in Awake. The right one shows its
 * roller and plays its sound; the left one does the same, then times the rest and ends by loading
 * the garage scene.
 */
#include "menus/pre_loader.h"

#include "ads/add_manager.h"
#include "menus/loading.h"
#include "menus/target_platform.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace zr {

void PreLoader::Awake() {
  if (GameObject* o = engine().Find(AddManager::kObjectName)) adManager = o->GetComponent<AddManager>();
  Loading::Level = SceneNames::Garage;
  StartRoutine(RightRollerRoutine());
  StartRoutine(LeftRollerRoutine());
}

Routine PreLoader::RightRollerRoutine() {
  co_await WaitForSeconds(rightAnim);
  if (RightRoller) RightRoller->SetActive(true);
  PlaySwish(Swish1);
}

// With LeftAnim at 0.5, the ad call falls at about 1.5 seconds and the scene change at about 2.5,
// without waiting for the right roller.
Routine PreLoader::LeftRollerRoutine() {
  co_await WaitForSeconds(LeftAnim);
  if (LeftRoller) LeftRoller->SetActive(true);
  PlaySwish(Swish2);
  co_await WaitForSeconds(1.0);
  if (LeftRoller) LeftRoller->SetActive(true);
  // Only the phone build opens its first session with an interstitial.
  if (Platform::IsAndroid() && adManager) adManager->ShowBanner();
  co_await WaitForSeconds(1.0);
  LoadLevel();
}

void PreLoader::PlaySwish(const AudioClipPtr& clip) {
  // A clip left unset means a silent roller and no warning; only a clip with no source to play it
  // is logged.
  if (!clip) return;
  if (AudioSource* source = GetComponent<AudioSource>()) {
    source->PlayOneShot(clip);
  } else {
    Log::Warn("PreLoader on '", gameObject().name(), "': no audio source for the swish");
  }
}

void PreLoader::LoadLevel() {
  ChangeScene(engine(), SceneNames::Garage);
}

}  // namespace zr
