#include "support/harness.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "platform/clock/wall_clock.h"
#include "menus/loading.h"
#include "profile/mission_manager.h"
#include "race/setup/car_activator.h"

namespace zr::test {

Harness::Harness(uint64_t seed, bool registerGame) {
  ResetProcessState();
  Log::SetSink([this](LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level >= LogLevel::Warning) problems_.emplace_back(line);
  });
  EngineOptions options;
  options.seed = seed;
  engine_ = std::make_unique<Engine>(std::move(options));
  if (registerGame) RegisterGame(*engine_);
}

Harness::~Harness() {
  engine_.reset();
  Log::SetSink({});
  ResetProcessState();
}

// The statics that outlive scenes, back to how a fresh process starts.
void Harness::ResetProcessState() {
  WallClock::Shared().Reset();
  MissionManager::Reset();
  CarActivator::ResetStatics();
  Loading::Reset();
}

void Harness::SetNow(int year, int month, int day, int hour, int minute, int second) {
  WallClock::Shared().SetUtcOffset(TimeSpan::FromHours(0));
  WallClock::Shared().SetNow(DateTime(year, month, day, hour, minute, second, DateTimeKind::Local));
}

void Harness::Load(std::string_view scene) {
  EXPECT_TRUE(engine_->LoadSceneNow(scene)) << "no scene '" << scene << "'";
}

bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds, std::string_view what) {
  bool ok = engine_->RunUntil(done, maxSeconds);
  EXPECT_TRUE(ok) << what << " did not happen within " << maxSeconds << " s";
  return ok;
}

GameObject& Harness::Object(std::string_view name) {
  GameObject* o = engine_->Find(name);
  if (!o) {
    ADD_FAILURE() << "no object named '" << name << "'";
    std::abort();
  }
  return *o;
}

bool Harness::Logged(std::string_view fragment) const {
  for (const std::string& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace zr::test
