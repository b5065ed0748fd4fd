/*
 * Runs the engine with no window or drawing: BeginFrame stamps the clock and keeps the loop going
 * until a quit is requested, EndFrame records the time since that stamp, and screen or browser
 * requests are logged or ignored.
 */
#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device.h"

namespace zr {
namespace {

class HeadlessDevice final : public Device {
 public:
  bool BeginFrame(Engine& engine) override {
    start_ = std::chrono::steady_clock::now();
    return !engine.quitRequested();
  }
  void EndFrame(Engine&) override {
    // The clock is read again only when statistics are kept, and waiting outside the BeginFrame
    // and EndFrame pair is not counted.
    if (times_.enabled())
      times_.Add(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start_).count());
  }
  bool SaveScreenshot(const std::string& path) override {
    Log::Warn("screenshot ", path, ": a headless run draws nothing");
    return false;
  }
  void KeepFrameStats() override { times_.Enable(); }
  FrameStats frameStats() const override { return times_.Summary(); }
  void OpenUrl(const std::string& url) override { Log::Info("headless: not opening ", url); }
  void KeepScreenOn(bool) override {}
  void Shutdown() override {}

 private:
  std::chrono::steady_clock::time_point start_{};
  FrameTimes times_;
};

}  // namespace

std::unique_ptr<Device> CreateHeadlessDevice() { return std::make_unique<HeadlessDevice>(); }

}  // namespace zr
