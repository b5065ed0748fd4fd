/*
 * Runs the game in an SDL window with an OpenGL ES 3 context: it turns SDL events into input and
 * pause state, draws the engine's frame, presents it, paces the loop and feeds the sound device.
 * Open builds the window and renderer; the first BeginFrame or EndFrame then ties the device to
 * one engine, adding a Render hook and starting audio. In a frame, BeginFrame polls events, the
 * hook calls Draw, and EndFrame swaps and waits. drawn_ carries between them whether a picture
 * awaits presenting. Sound runs beside this on SDL's audio thread, so Shutdown stops it before
 * anything else.
 */
#include "platform/device/sdl/sdl_device.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/device_requests.h"
#include "platform/render/image.h"
#include "platform/device/sdl/gl_renderer.h"
#include "platform/device/sdl/sdl_events.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace zr {
namespace {

using Clock = std::chrono::steady_clock;

// Mesa's CPU rasterisers and Google's SwiftShader.
bool IsSoftwareRenderer(const char* renderer) {
  // glGetString may return null, and a string_view must not be built from that. The names are
  // searched for as substrings because drivers add details around them.
  if (!renderer) return false;
  const std::string_view r(renderer);
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader"})
    if (r.find(name) != std::string_view::npos) return true;
  return false;
}

// Owns the window, the GL context, the renderer and the audio device. A failed Open may leave some
// of them made; Shutdown, which the destructor calls, checks each one before freeing it.
class SdlDevice final : public Device {
 public:
  explicit SdlDevice(const DeviceOptions& options) : options_(options) {}
  ~SdlDevice() override { Shutdown(); }

  bool Open(std::string* error);
  bool BeginFrame(Engine& engine) override;
  void EndFrame(Engine& engine) override;
  bool SaveScreenshot(const std::string& path) override;
  void KeepFrameStats() override { times_.Enable(); }
  FrameStats frameStats() const override { return times_.Summary(); }
  void OpenUrl(const std::string& url) override;
  void KeepScreenOn(bool on) override;
  void Shutdown() override;

 private:
  // What the audio callback receives as its user pointer. SDL keeps the address, so this must stay
  // in place for as long as the device is open.
  struct AudioTarget {
    AudioSystem* system = nullptr;
    int rate = 0;
  };

  void Attach(Engine& engine);
  void OpenAudio(AudioSystem& audio);
  void HandleWindowEvent(const SDL_WindowEvent& w, Engine& engine);
  void UpdatePause(Engine& engine);
  void SetFullscreen(bool on);
  void ReportWindow();
  void UpdateSizes();
  void Draw();
  void Pace();
  static void MixAudio(void* user, Uint8* stream, int bytes);

  // A copy, whose width and height are updated to the latest windowed size that was reported.
  DeviceOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoUp_ = false;
  GlRenderer renderer_;
  bool rendererUp_ = false;
  SdlEvents events_;

  Engine* engine_ = nullptr;
  // The engine's Render hook outlives a device shut down first; it checks this.
  std::shared_ptr<SdlDevice*> self_;
  SDL_AudioDeviceID audio_ = 0;
  AudioTarget audioTarget_;

  glm::ivec2 drawable_{1};
  // True only if vsync was asked for and the driver accepted it; otherwise Pace caps the rate.
  bool vsync_ = false;
  bool fullscreen_ = false;
  // Either this or focusLost_ pauses the engine, but only this one stops drawing: a window that
  // merely lost focus is still shown.
  bool minimised_ = false;
  bool focusLost_ = false;
  bool drawn_ = false;  // this frame has been drawn and not yet presented
  int checkedFrames_ = 0;
  Clock::time_point frameStart_{};
  Clock::time_point deadline_{};
  FrameTimes times_;
  std::vector<uint8_t> shot_;
};

bool SdlDevice::Open(std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  // By default SDL also reports touches as mouse events, so one tap would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // On Android the back button then arrives as a key event instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return fail("SDL_Init (video)");
  videoUp_ = true;

  // These attributes only take effect on windows and contexts created after them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  fullscreen_ = options_.fullscreen;
  // The sample count belongs to the window's pixel format, so changing it means making a new
  // window as well as a new context. A failed try leaves window_ and context_ null, ready for
  // another.
  auto create = [&](int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options_.width, 64), std::max(options_.height, 64), flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      SDL_GL_MakeCurrent(window_, context_);
      return true;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  };
  auto destroy = [&] {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
  };
  // Multisampled edges if the driver has them; plain otherwise. A software rasteriser pays for
  // every sample on the CPU and would halve the frame rate for it, so it draws plain edges. The
  // plain context comes first, so a software rasteriser opens one context, not two.
  if (!create(0)) return fail("SDL_CreateWindow/SDL_GL_CreateContext (OpenGL ES 3.0)");
  bool multisampled = false;
  if (!IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
    destroy();
    multisampled = create(4);
    // The plain window is already gone here, so if 4 samples are refused it has to be created
    // again.
    if (!multisampled && !create(0)) return fail("SDL_CreateWindow/SDL_GL_CreateContext (OpenGL ES 3.0)");
  }

  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info("display: ", version ? version : "?", " on ", gpu ? gpu : "?", multisampled ? ", 4x multisampled" : "");
  // Any 3.x passes, as a driver may answer a request for 3.0 with a later compatible version.
  if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
    if (error) *error = std::string("needs OpenGL ES 3.0; the driver gave ") + (version ? version : "nothing");
    return false;
  }

  vsync_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  if (options_.vsync && !vsync_)
    Log::Info("vsync unavailable (", SDL_GetError(), "); capping at ", options_.targetFps, " frames a second");

  std::string why;
  if (!renderer_.Init(&why)) {
    if (error) *error = "renderer: " + why;
    return false;
  }
  rendererUp_ = true;
  UpdateSizes();
  deadline_ = Clock::now();
  return true;
}

// On a high-density display the two sizes differ: a window of 800 by 600 units may have 1600 by
// 1200 pixels. The event code gets both, while drawing uses pixels, held to at least 1 so that a
// zero-sized window cannot give an empty picture size.
void SdlDevice::UpdateSizes() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  events_.SetSizes(ww, wh, dw, dh);
  drawable_ = {std::max(dw, 1), std::max(dh, 1)};
}

// Runs once, on the first frame, because Open has no engine to work with. The hook holds only a
// weak pointer, and Shutdown also nulls the pointer inside, so a late call does nothing.
void SdlDevice::Attach(Engine& engine) {
  engine_ = &engine;
  self_ = std::make_shared<SdlDevice*>(this);
  // Drawn in the frame's Render phase: after LateUpdate, before a scene switch or the freeing of
  // destroyed objects, so the picture is the frame just simulated.
  engine.AddHook(FramePhase::Render, [weak = std::weak_ptr<SdlDevice*>(self_)] {
    if (auto self = weak.lock(); self && *self) (*self)->Draw();
  });
  OpenAudio(engine.Get<AudioSystem>());
}

void SdlDevice::OpenAudio(AudioSystem& audio) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("no sound: SDL audio: ", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlDevice::MixAudio;
  want.userdata = &audioTarget_;
  SDL_AudioSpec have{};
  // Set before the device opens, since MixAudio uses the pointer without a null check.
  audioTarget_.system = &audio;
  // Only the rate and the buffer size may differ from the request. SDL converts the rest, which is
  // why MixAudio can count on stereo floats.
  audio_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (!audio_) {
    Log::Warn("no sound: SDL_OpenAudioDevice: ", SDL_GetError());
    audioTarget_.system = nullptr;
    return;
  }
  // SDL opens the device paused, so the real rate is in place before the first callback runs.
  audioTarget_.rate = have.freq;
  Log::Info("sound: ", have.freq, " Hz, ", have.samples, " frames a buffer");
  SDL_PauseAudioDevice(audio_, 0);
}

// Called on SDL's audio thread. A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for
// 1024 frames.
void SdlDevice::MixAudio(void* user, Uint8* stream, int bytes) {
  auto* target = static_cast<AudioTarget*>(user);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  target->system->Mix(reinterpret_cast<float*>(stream), frames, target->rate);
}

// Returns false once a quit is requested, and also without a window or with a second engine. Sizes
// are read after the events and any fullscreen switch, so the UI is laid out for the size this
// frame is drawn at.
bool SdlDevice::BeginFrame(Engine& engine) {
  frameStart_ = Clock::now();
  if (!window_) return false;
  if (!engine_) {
    Attach(engine);
  } else if (engine_ != &engine) {
    Log::Error("device: BeginFrame with another engine than the first; ignored");
    return false;
  }
  drawn_ = false;
  Input& input = engine.Get<Input>();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      engine.Quit();
    } else if (e.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(e.window, engine);
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
      minimised_ = e.type == SDL_APP_WILLENTERBACKGROUND;
      UpdatePause(engine);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      // Key repeats are left out, or holding F11 would keep flipping the mode. The key still goes
      // on to the input as well.
      SetFullscreen(!fullscreen_);
      events_.Handle(e, input);
    } else {
      events_.Handle(e, input);
    }
  }
  if (const std::optional<bool> full = engine.Get<DeviceRequests>().TakeFullscreen(); full && *full != fullscreen_)
    SetFullscreen(*full);
  UpdateSizes();
  engine.Get<UiSystem>().SetScreenSize(drawable_.x, drawable_.y);
  return !engine.quitRequested();
}

void SdlDevice::SetFullscreen(bool on) {
  fullscreen_ = on;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warn("fullscreen: ", SDL_GetError());
  ReportWindow();
}

void SdlDevice::ReportWindow() {
  if (!options_.onWindowChanged || !window_) return;
  // A fullscreen window's size is the display's: the windowed size saved before stays.
  int w = options_.width, h = options_.height;
  if (!fullscreen_) SDL_GetWindowSize(window_, &w, &h);
  options_.width = w;
  options_.height = h;
  options_.onWindowChanged(fullscreen_, w, h);
}

void SdlDevice::HandleWindowEvent(const SDL_WindowEvent& w, Engine& engine) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      engine.Quit();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Comparing with the saved size drops events that bring nothing new, such as 1280 by 720
      // when that is already stored.
      if (!fullscreen_ && (w.data1 != options_.width || w.data2 != options_.height)) ReportWindow();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost_ = true;
      UpdatePause(engine);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusLost_ = false;
      UpdatePause(engine);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      UpdatePause(engine);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      UpdatePause(engine);
      break;
    default:
      break;
  }
}

// Acts only when the combined state changes. Losing focus and then being minimised pauses once,
// and a restore alone does not resume until focus is back too.
void SdlDevice::UpdatePause(Engine& engine) {
  const bool paused = minimised_ || focusLost_;
  if (paused == engine.applicationPaused()) return;
  if (paused) {
    // Keys and touches held as the window went away never see their release.
    engine.Get<Input>().ReleaseAll();
    events_.Forget();
  }
  engine.SetApplicationPaused(paused);
}

void SdlDevice::Draw() {
  if (!rendererUp_ || !engine_ || minimised_) return;
  renderer_.Render(*engine_, drawable_);
  drawn_ = true;
  // The first frames exercise every path once; a GL error there names the problem early
  // without a stall on every frame after.
  if (checkedFrames_ < 3) {
    ++checkedFrames_;
    if (const GLenum err = glGetError(); err != GL_NO_ERROR)
      Log::Error("renderer: GL error 0x", std::hex, err, std::dec);
  }
}

void SdlDevice::EndFrame(Engine& engine) {
  if (!window_) return;
  if (!engine_) Attach(engine);
  // Normally the Render hook has drawn by now; this covers a frame in which it did not run.
  if (!drawn_) Draw();
  if (minimised_) {
    // Nothing to show; do not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } else {
    SDL_GL_SwapWindow(window_);
  }
  drawn_ = false;
  // Taken before Pace, so the sleep that caps the rate is not counted, though time spent waiting
  // in the swap is.
  times_.Add(std::chrono::duration<float, std::milli>(Clock::now() - frameStart_).count());
  Pace();
}

void SdlDevice::Pace() {
  if (vsync_ || options_.targetFps <= 0) return;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.targetFps));
  deadline_ += period;
  const Clock::time_point now = Clock::now();
  // Fell behind by more than a frame: start counting again from now rather than rushing.
  if (deadline_ < now - period) deadline_ = now;
  std::this_thread::sleep_until(deadline_);
}

bool SdlDevice::SaveScreenshot(const std::string& path) {
  if (!window_ || !rendererUp_) return false;
  // Once swapped, the back buffer's content is undefined, so the frame is drawn again unless one
  // is still waiting to be presented. Draw refuses while minimised, hence the flag is lifted just
  // for this call.
  if (!drawn_) {
    const bool wasMinimised = minimised_;
    minimised_ = false;
    Draw();
    minimised_ = wasMinimised;
  }
  const int w = drawable_.x, h = drawable_.y;
  // Four bytes a pixel, multiplied as size_t so that a large picture cannot overflow an int.
  shot_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shot_.data());
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
    Log::Error("screenshot ", path, ": glReadPixels failed (GL error ", err, ")");
    return false;
  }
  // What shows on screen is opaque, whatever alpha the blending left behind.
  for (size_t i = 3; i < shot_.size(); i += 4) shot_[i] = 255;
  std::string error;
  if (!WritePng(path, w, h, shot_.data(), true, &error)) {
    Log::Error("screenshot: ", error);
    return false;
  }
  Log::Info("screenshot ", path, " (", w, "x", h, ")");
  return true;
}

void SdlDevice::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warn("cannot open ", url, ": ", SDL_GetError());
}

void SdlDevice::KeepScreenOn(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

// The order matters: the renderer's GL objects go while the context is current, the context before
// its window, and SDL itself last. Handles and flags are reset on the way, so the destructor's
// call after an explicit Shutdown finds nothing left to free.
void SdlDevice::Shutdown() {
  // Sound first: the callback mixes from the engine's audio service.
  if (audio_) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }
  // Closing the device waits for a running callback, so MixAudio can no longer meet this null.
  audioTarget_.system = nullptr;
  if (self_) *self_ = nullptr;
  self_.reset();
  engine_ = nullptr;
  if (rendererUp_) {
    renderer_.Release();
    rendererUp_ = false;
  }
  events_.CloseControllers();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoUp_) SDL_Quit();
  videoUp_ = false;
}

}  // namespace

// If Open fails, the device is destroyed on return, which frees whatever was already created; the
// reason is in error.
std::unique_ptr<Device> CreateSdlDevice(const DeviceOptions& options, std::string* error) {
  auto device = std::make_unique<SdlDevice>(options);
  if (!device->Open(error)) return nullptr;
  return device;
}

}  // namespace zr

// C linkage keeps the name unmangled and the visibility attribute keeps it exported, so it can be
// looked up by name in a shared library. The caller owns the returned device and must delete it;
// null means failure. options must not be null, and is copied.
extern "C" __attribute__((visibility("default"))) zr::Device* zr_create_window_device(const zr::DeviceOptions* options,
                                                                                     std::string* error) {
  return zr::CreateSdlDevice(*options, error).release();
}
