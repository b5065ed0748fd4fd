// The notice every scene shows while progress is not being saved, on a real store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/store/sqlite_pref_store.h"
#include "platform/ui/ui_label.h"
#include "platform/store/store_test_support.h"
#include "profile/scene_flow.h"
#include "scenes/save_warning.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Checks the save notice against a real SQLite file that a second connection can lock. Both
// helpers find the notice by its object name in the loaded scene, so a scene must be loaded before
// they are called.
bool Shown(Harness& h) { return h.Get<SaveWarning>(SaveWarning::kObjectName).Strip->activeInHierarchy(); }
std::string Shows(Harness& h) { return h.Get<SaveWarning>(SaveWarning::kObjectName).Text->text(); }

TEST(SaveWarningNotice, ShowsInEverySceneWhileAnotherProgramHoldsTheFileAndGoesWhenItLetsGo) {
  TempDir dir;
  const std::string path = dir.File("prefs.sqlite");
  { SqlitePrefStore seed(path); }
  RawDb other(path);
  // An exclusive transaction keeps the store's own connection from writing until it ends.
  other.Exec("BEGIN EXCLUSIVE");
  // Opens the store while the lock is already held, so saving fails from the start.
  Harness h(7, true, std::make_unique<SqlitePrefStore>(path));
  for (const char* scene : {SceneNames::Splash, SceneNames::Garage}) {
    SCOPED_TRACE(scene);
    h.Load(scene);
    h.RunFor(0.5);
    EXPECT_TRUE(Shown(h));
    EXPECT_NE(Shows(h).find("progress cannot be saved"), std::string::npos) << Shows(h);
  }
  // Ends the transaction and frees the file; the notice must then go without another scene load.
  other.Exec("COMMIT");
  h.RunFor(0.2);
  EXPECT_FALSE(Shown(h));
  EXPECT_TRUE(h.prefs().SaveProblem().empty());
}

TEST(SaveWarningNotice, StaysHiddenWhileSaving) {
  Harness h{7};
  h.Load(SceneNames::Garage);
  h.RunFor(0.5);
  EXPECT_FALSE(Shown(h));
}

}  // namespace
}  // namespace zr::test
