// Reading the saved state with defaults, when a value of the wrong kind is stored.
#include <gtest/gtest.h>

#include "platform/store/pref_store.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr::test {
namespace {

TEST(SavedState, WrongKindValueIsReadConvertedOrGetsTheDefault) {
  MemoryPrefStore store;
  // Stored as text by a hand edit: read as the level it says, not as 0 (every race locked).
  store.SetString(keys::CurrentLevel, "1");
  store.SetString("Speed", "fast");
  store.SetInt("Name", 12);
  EXPECT_EQ(saved::ReadInt(store, keys::CurrentLevel, 5), 1);
  EXPECT_EQ(store.Get(keys::CurrentLevel), PrefValue(1));
  // Not a number: as if absent, so the default is read and written.
  EXPECT_EQ(saved::ReadFloat(store, "Speed", 2.5f), 2.5f);
  EXPECT_EQ(store.Get("Speed"), PrefValue(2.5f));
  EXPECT_EQ(saved::ReadString(store, "Name", "Zed"), "12");
  EXPECT_EQ(saved::ReadInt(store, "Absent", 3), 3);
  EXPECT_EQ(store.Get("Absent"), PrefValue(3));
}

}  // namespace
}  // namespace zr::test
