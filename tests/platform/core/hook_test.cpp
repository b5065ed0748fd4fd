// Engine hooks taken away again: from outside a frame, and from inside the phase that runs them.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"

namespace zr::test {
namespace {

TEST(EngineHooks, RemovedHooksStopRunningEvenFromInsideTheirPhase) {
  Engine e;
  const size_t before = e.hookCount();
  std::string ran;
  uint64_t self = 0, later = 0;
  self = e.AddHook(FramePhase::Animate, [&] {
    ran += 'a';
    e.RemoveHook(self);   // itself, while it runs
    e.RemoveHook(later);  // one behind it in the same phase
  });
  later = e.AddHook(FramePhase::Animate, [&] { ran += 'b'; });
  const uint64_t kept = e.AddHook(FramePhase::Animate, [&] { ran += 'c'; });
  EXPECT_EQ(e.hookCount(), before + 3);
  e.RunFrames(2);
  EXPECT_EQ(ran, "acc");
  EXPECT_EQ(e.hookCount(), before + 1);
  e.RemoveHook(kept);
  e.RemoveHook(kept);    // twice: nothing more
  e.RemoveHook(999999);  // never given out
  e.RunFrames(1);
  EXPECT_EQ(ran, "acc");
  EXPECT_EQ(e.hookCount(), before);
}

}  // namespace
}  // namespace zr::test
