#include "scenes/save_warning.h"

#include "platform/core/engine.h"
#include "platform/store/pref_store.h"
#include "scenes/ui_build.h"

namespace zr {

void SaveWarning::Update() {
  // A failure can start or clear at any commit, so this follows the store every frame; the label
  // only rebuilds when the text really changes.
  const std::string_view problem = engine().prefs().SaveProblem();
  if (!problem.empty()) Text->SetText(problem);
  if (Strip->activeSelf() != !problem.empty()) Strip->SetActive(!problem.empty());
}

void BuildSaveWarning(Scene& s) {
  namespace colors = build::colors;
  // Above every other canvas: a player about to lose progress should not miss it.
  GameObject& root = build::Canvas(s, SaveWarning::kObjectName, 90);
  auto& warning = root.AddComponent<SaveWarning>();
  auto& strip = build::Panel(s, root, "Strip", {{0.5f, 0.0f}, {0, 24}, {960, 44}}, colors::kShade);
  strip.GetComponent<UISprite>()->raycastTarget = false;  // taps go through to the game beneath
  auto& text = build::Text(s, strip, "Text", {{0.5f, 0.5f}, {0, 0}, {940, 40}}, "", 26.0f, colors::kGold);
  warning.Strip = &strip;
  warning.Text = text.GetComponent<UILabel>();
  strip.SetActive(false);
}

}  // namespace zr
