// What the program's main loop drives: a window with its input, sound and renderer, or nothing at
// all (headless). The device only reads the scene to draw and play it, and only writes input
// events, the screen size and app pause/quit into the engine.
//
// One frame:
//   if (!device->BeginFrame(engine)) break;  // events → Input, pause, quit
//   engine.Step(dt);                          // the scene is drawn in its Render phase
//   device->SaveScreenshot(path);             // optional: the frame just drawn
//   device->EndFrame(engine);                 // present, pace to the frame cap
// and device->Shutdown() before the engine goes (it stops the audio thread).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/device/frame_stats.h"

namespace zr {

class Engine;

struct DeviceOptions {
  int width = 1280;  // window size in screen coordinates
  int height = 720;
  bool fullscreen = false;  // desktop fullscreen; F11 toggles
  bool vsync = true;        // falls back to the frame cap when the driver refuses
  int targetFps = 60;       // the cap when not synced to the display; 0: none
  std::string title = "Zarvek Drag Racing";
  // Told when the player changes fullscreen (F11, the settings) or resizes the window; the size
  // is the windowed one, in screen coordinates.
  std::function<void(bool fullscreen, int width, int height)> onWindowChanged;
};

class Device {
 public:
  virtual ~Device() = default;

  // Takes the window's events into the engine; false once the window is closed or the engine
  // asked to quit. The first call ties the device to `engine` (its renderer, audio and input).
  virtual bool BeginFrame(Engine& engine) = 0;
  // Draws the scene if the frame's Render phase did not, presents it and waits out the frame cap.
  virtual void EndFrame(Engine& engine) = 0;
  // Writes the frame last drawn (and not yet presented) as a PNG; false, logged, when it cannot.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // From each BeginFrame to the end of its EndFrame, waits for the frame cap left out. Frames are
  // only counted after KeepFrameStats().
  virtual void KeepFrameStats() = 0;
  virtual FrameStats frameStats() const = 0;
  // What the game asks of the system beyond the scene: a web page in the browser, the screen
  // kept awake (no screen saver or sleep) or back to the system's setting.
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void KeepScreenOn(bool on) = 0;
  // Stops sound and closes the window; idempotent, and the destructor calls it.
  virtual void Shutdown() = 0;
};

// Runs the loop without a window: no drawing, no sound device; frame stats still count when kept.
std::unique_ptr<Device> CreateHeadlessDevice();

}  // namespace zr
