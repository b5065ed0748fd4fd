#include "race/setup/pause_resume.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "profile/mission_manager.h"
#include "profile/scene_flow.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "race/setup/race_services.h"

namespace zr {

void PauseResume::Awake() {
  // The button lives on the same object, so the handler never outlives this component.
  if (UIButton* button = GetComponent<UIButton>()) button->onClick.Connect([this] { OnClick(); });
}

void PauseResume::OnEnable() {
  adManager = race::FindAdManager(engine());
  if (adManager && !race::InterstitialReady(*adManager)) adManager->RequestInterstitial();
}

void PauseResume::Start() {
  if (!rewardTimer) rewardTimer = race::FindRewardTimer(engine());
}

void PauseResume::OnApplicationPause(bool) {
  // Backgrounding freezes the race behind the menu; coming back leaves it frozen.
  if (isPause) return;
  Show(PauseMenu, true);
  engine().time().timeScale = 0.0f;
  engine().Get<AudioSystem>().SetListenerPaused(true);
}

void PauseResume::OnClick() {
  if (isPauseButton) {
    PauseGame();
    if (rewardTimer) rewardTimer->HideBottom();
  } else {
    ResumeGame();
    if (rewardTimer) rewardTimer->ShowBottom();
  }
}

void PauseResume::PauseGame() {
  Show(PauseMenu, true);
  engine().time().timeScale = 0.0f;
  engine().Get<AudioSystem>().SetListenerPaused(true);
  isPause = true;
  // A replay pays nothing and shows no advertisement, as at its finish.
  if (adManager && MissionManager::ReplayRunId == 0) adManager->ShowAdMobInterstatial();
}

void PauseResume::ResumeGame() {
  // The pause button and the resume button are separate instances: clear every one's
  // paused-by-button state, or backgrounding the app after one pause would no longer pause.
  engine().ForEachObject([](GameObject& o) {
    for (PauseResume* p : o.GetComponents<PauseResume>()) p->isPause = false;
  });
  engine().time().timeScale = 1.0f;
  engine().Get<AudioSystem>().SetListenerPaused(false);
  Show(PauseMenu, false);
}

void PauseResume::MainMenu() {
  Show(PauseMenu, false);
  Show(Prompt, true);
}

void PauseResume::Yes_MainMenu() {
  engine().time().timeScale = 1.0f;
  engine().Get<AudioSystem>().SetListenerPaused(false);
  ChangeScene(engine(), SceneNames::Garage);
}

void PauseResume::No_MainMenu() {
  Show(Prompt, false);
  Show(PauseMenu, true);
}

}  // namespace zr
