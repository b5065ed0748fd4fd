// The window the player left is the one the next start opens, unless --window names another.
#include <gtest/gtest.h>

#include <optional>

#include "app/options.h"
#include "app/saved_window.h"
#include "platform/device/device.h"
#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"

namespace zr::test {
namespace {

// Each row fills a new store, runs ApplySavedWindow once and compares the three window fields of
// DeviceOptions.
TEST(SavedWindow, TheLastWindowOpensAgainUnlessTheCommandLineNamesOne) {
  struct Case {
    const char* what;
    // An empty optional leaves its key unwritten, which is a different case from a saved 0.
    std::optional<int> fullscreen, width, height;
    bool windowGiven;
    bool wantFullscreen;
    int wantWidth, wantHeight;
  };
  const Case cases[] = {
      {"nothing saved", {}, {}, {}, false, false, 1280, 720},
      {"saved fullscreen and size", 1, 1600, 900, false, true, 1600, 900},
      {"--window wins", 1, 1600, 900, true, false, 1280, 720},
      {"a size out of range is not used", 0, 90000, 900, false, false, 1280, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefStore store;
    // This tests presence, not value, so the last row's 0 is written too.
    if (c.fullscreen) store.SetInt(keys::FullscreenSetting, *c.fullscreen);
    if (c.width) store.SetInt(keys::WindowWidthSetting, *c.width);
    if (c.height) store.SetInt(keys::WindowHeightSetting, *c.height);
    Options o;
    o.windowGiven = c.windowGiven;
    DeviceOptions d;
    ApplySavedWindow(store, o, d);
    EXPECT_EQ(d.fullscreen, c.wantFullscreen);
    // Width and height stand or fall together: with 90000 by 900 saved, the valid 900 is dropped
    // as well and 1280 by 720 is expected.
    EXPECT_EQ(d.width, c.wantWidth);
    EXPECT_EQ(d.height, c.wantHeight);
  }
}

TEST(SavedWindow, AChangeIsSavedAndAFullscreenSizeKeepsTheWindowedOne) {
  MemoryPrefStore store;
  Options o;
  DeviceOptions d;
  // The store is empty here; the call is made for the onWindowChanged callback it leaves in d,
  // which writes later changes to this store.
  ApplySavedWindow(store, o, d);
  // ASSERT ends the test here, so an unset callback is not called below.
  ASSERT_TRUE(d.onWindowChanged);
  d.onWindowChanged(false, 1500, 800);
  d.onWindowChanged(true, 0, 0);  // a size the window never has
  // The flag comes from the second call, while 1500 by 800 must survive from the first.
  EXPECT_EQ(store.GetInt(keys::FullscreenSetting), 1);
  EXPECT_EQ(store.GetInt(keys::WindowWidthSetting), 1500);
  EXPECT_EQ(store.GetInt(keys::WindowHeightSetting), 800);
}

}  // namespace
}  // namespace zr::test
