// Counts heap allocations made inside the trigger pass of each fixed step.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_system.h"

namespace {

// Both atomics are constant-initialised, so they are ready even when another file's static
// initialiser allocates. Relaxed order is enough because no other data is published through them.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the throwing forms would take for a failure, so a zero size
  // asks for one byte.
  return std::malloc(n ? n : 1);
}

}  // namespace

// The replacements pair malloc with free throughout; with inlining GCC cannot see that and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
// The nothrow forms hand a failed malloc back as null instead of throwing.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace zr::test {
namespace {

class CountEntries : public Component {
 public:
  int entries = 0;

 protected:
  void OnTriggerEnter(const TriggerContact&) override { ++entries; }
};

class Drive : public Component {
 protected:
  void FixedUpdate() override { transform().Translate({0.0f, 0.0f, 10.0f * time().deltaTime}); }
};

TEST(TriggerAllocationTest, WarmedUpStepsDoNotAllocate) {
  Engine engine;
  // Count only between these two hooks: the trigger pass runs between them.
  engine.AddHook(FramePhase::FixedStep, [] { gCounting = true; });
  // The place of this call matters: requesting the system between the two AddHook calls is what
  // puts its pass inside the counted span.
  engine.Get<TriggerSystem>();
  engine.AddHook(FramePhase::FixedStep, [] { gCounting = false; });

  std::vector<GameObject*> cars;
  engine.RegisterScene("Strip", [&](Scene& s) {
    // The cars stand at x = 0 to 21, 3 m apart and 2 m wide, so they don't touch and all fit under
    // lines reaching x = 30.
    for (int i = 0; i < 8; ++i) {
      GameObject& car = s.CreateObject("Car");
      car.AddComponent<Drive>();
      car.transform().localPosition = {3.0f * static_cast<float>(i), 0.0f, 0.0f};
      GameObject& body = s.CreateObject("Body", &car);
      // Longer than any small-string buffer: the contact's tag must reuse its storage.
      body.SetTag("OpponentCarWithAVeryLongTagName");
      body.AddComponent<BoxCollider>().size = {2.0f, 1.5f, 4.0f};
      cars.push_back(&car);
    }
    // The lines span z 9.5 to 10.5 and 11.5 to 12.5, so each car makes two separate entries.
    for (float z : {10.0f, 12.0f}) {
      GameObject& line = s.CreateObject("Line");
      line.transform().localPosition = {0.0f, 0.0f, z};
      auto& box = line.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {60.0f, 5.0f, 1.0f};
      line.AddComponent<CountEntries>();
    }
  });
  ASSERT_TRUE(engine.LoadSceneNow("Strip"));
  auto entries = [&] {
    int n = 0;
    for (auto& c : engine.activeScene()->objects())
      if (auto* count = c->GetComponent<CountEntries>()) n += count->entries;
    return n;
  };

  engine.RunFor(3.0);  // warm up: every car crosses both lines
  // Three seconds at 10 m/s is 30 m, well past both lines: 8 cars x 2 lines = 16.
  ASSERT_EQ(entries(), 16);
  // The cars have left both lines by now, so driving the strip again makes 16 new entries.
  for (GameObject* car : cars) car->transform().localPosition.z = 0.0f;
  // Reset only after the warm-up, whose steps may allocate while storage grows.
  gAllocations = 0;
  engine.RunFor(3.0);
  // Shows that the measured run did report entries; without it, zero allocations could mean that
  // nothing happened.
  EXPECT_EQ(entries(), 32);
  EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
}  // namespace zr::test
