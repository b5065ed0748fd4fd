// The start sequence with the tutorial panels it opens on the first races, and the pause menu.
#include <string>

#include "race/meter/meter_script.h"
#include "race/setup/pause_resume.h"
#include "race/start/starter.h"
#include "scenes/race/race_rig.h"
#include "scenes/ui_build.h"

namespace zr::racescene {
namespace {

namespace colors = build::colors;

// Adds a dimming blocker and four step panels to the HUD, all hidden. `rig.starter` must be set
// beforehand, because each Ok button keeps a reference to it.
void BuildTutorial(RaceRig& rig) {
  Scene& s = *rig.scene;
  Starter& starter = *rig.starter;
  rig.tutorialBlocker =
      &build::Panel(s, *rig.hud, "TutorialBlocker", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0, 0, 0, 0.45f));
  rig.tutorialBlocker->SetActive(false);
  // Object names and text keys count from 1, the vector from 0: i = 0 gives "Step_1" with
  // "tutorial.step.1", stored as tutorialSteps[0].
  for (int i = 0; i < 4; ++i) {
    auto& panel = build::Panel(s, *rig.hud, "Step_" + std::to_string(i + 1), {{0.5f, 0.5f}, {0, 40}, {760, 300}},
                               colors::kViolet);
    auto& title = build::Text(s, panel, "Title", {{0.5f, 1.0f}, {0, -36}, {700, 50}}, rig.Text("tutorial.title"), 40.0f,
                              colors::kCyan);
    title.GetComponent<UILabel>()->italic = true;
    auto& body = build::Text(s, panel, "Text", {{0.5f, 0.5f}, {0, 10}, {680, 150}},
                             rig.Text("tutorial.step." + std::to_string(i + 1)), 30.0f, colors::kWhite);
    body.GetComponent<UILabel>()->bold = false;
    UIButton& ok = build::Button(s, panel, "Ok", {{0.5f, 0.0f}, {0, 24}, {220, 70}}, rig.Text("tutorial.ok"),
                                 colors::kPink, "Shift");
    // All four buttons call the same method without saying which step they belong to, so the
    // starter has to know which one is open.
    ok.onClick += [&starter] { starter.TutorialLearned(); };
    panel.SetActive(false);
    rig.tutorialSteps.push_back(&panel);
  }
}

}  // namespace

// Wires the start sequence to parts that earlier builders left in the rig. The camera, HUD,
// countdown labels, sounds and car holders must exist by now; `rig.meter` is even dereferenced for
// its gas fill.
void BuildStarter(RaceRig& rig) {
  auto& starter = rig.mainCamera->AddComponent<Starter>();
  rig.starter = &starter;
  starter.countMax = 3;
  starter.LabelsObjs = rig.countdownLabels;
  starter.UIContents = {rig.pedalPanel, rig.meterPanel, rig.progressPanel, rig.timerPanel};
  starter.NosButton = rig.nosButton;
  starter.GearButton = rig.gearButton;
  // Takes the panel object here, while the finish lines' field of the same name takes the
  // MeterScript.
  starter.myMeter = rig.meterPanel;
  starter.GasFill = rig.meter->GasFill;
  starter.EnemyFill = rig.enemyFill;
  starter.PlayerFill = rig.playerFill;
  starter.FininshLine = rig.finish;
  starter.Timer = rig.timerPanel;
  starter.TireSkidSound = rig.tireSkid;
  starter.Music = rig.music;
  starter.NosButtonScript = rig.nosButton;
  // These are the ActivatedCar holders and not the CarActivator components that the finish lines
  // use.
  starter.PlayerActivator = rig.playerHolder;
  starter.EnemyActivator = rig.enemyHolder;
  // Runs after `rig.starter` is set and before the steps are read by index below, as it depends on
  // the first and fills the second.
  BuildTutorial(rig);
  starter.Step_1 = rig.tutorialSteps[0];
  starter.Step_2 = rig.tutorialSteps[1];
  starter.Step_3 = rig.tutorialSteps[2];
  starter.Step_4 = rig.tutorialSteps[3];
  starter.TutorialBlocker = rig.tutorialBlocker;
}

// Builds the pause menu, the leave prompt and the button that leads to them. Two PauseResume
// components share the same menu and prompt: one on the pause button, one on Resume.
void BuildPause(RaceRig& rig) {
  Scene& s = *rig.scene;
  GameObject& hud = *rig.hud;
  auto& menu =
      build::Panel(s, hud, "PauseMenu", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0.02f, 0.02f, 0.08f, 0.8f));
  auto& card = build::Panel(s, menu, "Card", {{0.5f, 0.5f}, {0, 0}, {520, 380}}, colors::kNavy);
  auto& title = build::Text(s, card, "Title", {{0.5f, 1.0f}, {0, -50}, {480, 70}}, rig.Text("pause.title"), 56.0f,
                            colors::kWhite);
  title.GetComponent<UILabel>()->italic = true;
  UIButton& resume = build::Button(s, card, "Resume", {{0.5f, 0.5f}, {0, 10}, {320, 80}}, rig.Text("pause.resume"),
                                   colors::kPink, "Back");
  UIButton& leave = build::Button(s, card, "MainMenu", {{0.5f, 0.0f}, {0, 50}, {320, 80}}, rig.Text("pause.main_menu"),
                                  colors::kViolet);

  // A sibling of the menu and not its child, so either can be shown while the other is hidden.
  auto& prompt =
      build::Panel(s, hud, "Prompt", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, glm::vec4(0.02f, 0.02f, 0.08f, 0.8f));
  auto& pcard = build::Panel(s, prompt, "Card", {{0.5f, 0.5f}, {0, 0}, {600, 300}}, colors::kNavy);
  build::Text(s, pcard, "Question", {{0.5f, 1.0f}, {0, -70}, {560, 100}}, rig.Text("pause.leave.question"), 34.0f,
              colors::kWhite);
  UIButton& yes =
      build::Button(s, pcard, "Yes", {{0.5f, 0.0f}, {-130, 40}, {220, 80}}, rig.Text("pause.leave.yes"), colors::kPink);
  UIButton& no = build::Button(s, pcard, "No", {{0.5f, 0.0f}, {130, 40}, {220, 80}}, rig.Text("pause.leave.no"),
                               colors::kViolet, "Back");

  UIButton& pause = build::Button(s, hud, "PauseButton", {{0.0f, 1.0f}, {24, -24}, {84, 84}}, rig.Text("pause.button"),
                                  colors::kViolet, "Back");
  rig.pauseButton = &pause.gameObject();
  auto& pauser = rig.pauseButton->AddComponent<PauseResume>();
  // The flag is what tells the two components apart; the one on Resume keeps the default.
  pauser.isPauseButton = true;
  pauser.PauseMenu = &menu;
  pauser.Prompt = &prompt;
  auto& resumer = resume.gameObject().AddComponent<PauseResume>();
  resumer.PauseMenu = &menu;
  resumer.Prompt = &prompt;
  // Leaving takes two steps: this button calls MainMenu, and the prompt's Yes or No then goes to
  // the same component on the Resume button.
  leave.onClick += [&resumer] { resumer.MainMenu(); };
  yes.onClick += [&resumer] { resumer.Yes_MainMenu(); };
  no.onClick += [&resumer] { resumer.No_MainMenu(); };
  // Both overlays start hidden, which leaves only the pause button showing when the race begins.
  menu.SetActive(false);
  prompt.SetActive(false);
}

}  // namespace zr::racescene
