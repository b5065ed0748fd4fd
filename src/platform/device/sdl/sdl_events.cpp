/*
 * Sorts SDL events by type in one switch and turns them into key and pointer calls on the Input.
 * Between events it remembers what is held: the left button, the fingers with their pointer ids,
 * and for each controller a bit set backed by counts shared between controllers, so that presses
 * and releases pair up. Positions are scaled by the sizes last given to SetSizes, so those must be
 * current before pointer events are handled. Forget drops the held state without sending any
 * releases.
 */
#include "platform/device/sdl/sdl_events.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace zr {
namespace {

// Controller buttons by SDL_GameControllerButton, then the two triggers.
constexpr const char* kPadKeys[] = {
    "pad_a",    "pad_b",     "pad_x",  "pad_y",       "pad_back", "pad_guide", "pad_start", "pad_ls",
    "pad_rs",   "pad_lb",    "pad_rb", "pad_up",      "pad_down", "pad_left",  "pad_right", "pad_misc",
    "pad_paddle1", "pad_paddle2", "pad_paddle3", "pad_paddle4", "pad_touchpad", "pad_lt", "pad_rt",
};
// An SDL button number indexes the table directly, so entries must keep their places: buttons take
// 0 to 20 and the triggers 21 and 22. Pad::held has one bit for each, which caps the table at 32.
constexpr int kPadKeyCount = static_cast<int>(std::size(kPadKeys));
constexpr int kLeftTrigger = kPadKeyCount - 2;
constexpr int kRightTrigger = kPadKeyCount - 1;
// A trigger counts as pressed past this and released below the lower mark.
constexpr int kTriggerDown = 16000;
constexpr int kTriggerUp = 8000;

}  // namespace

void SdlEvents::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
  // At least 1, so that X and Y cannot divide by zero.
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  drawableW_ = std::max(drawableW, 1);
  drawableH_ = std::max(drawableH, 1);
}

// Pixel centres, with y flipped: SDL counts from the top, the layout from the bottom.
float SdlEvents::X(float windowX) const {
  // With a window 800 wide on a drawable 1600 wide, window x 0 gives 1 and x 799 gives 1599.
  return (windowX + 0.5f) * static_cast<float>(drawableW_) / static_cast<float>(windowW_);
}
float SdlEvents::Y(float windowY) const {
  return (static_cast<float>(windowH_) - windowY - 0.5f) * static_cast<float>(drawableH_) /
         static_cast<float>(windowH_);
}

// Bits and shared counts are cleared together because PadKey relies on the two agreeing. A finger
// still down afterwards has no entry, so its moves and its lift are dropped until it touches
// again.
void SdlEvents::Forget() {
  mouseDown_ = false;
  fingers_.clear();
  for (Pad& p : pads_) p.held = 0;
  std::fill(padHolds_.begin(), padHolds_.end(), 0);
}

// Pad has no destructor, so clearing the list alone would leak the open handles.
void SdlEvents::CloseControllers() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  pads_.clear();
}

void SdlEvents::PadKey(Pad& pad, int key, bool down, Input& input) {
  if (key < 0 || key >= kPadKeyCount) return;
  padHolds_.resize(kPadKeyCount, 0);
  const uint32_t bit = 1u << key;
  // Only a change gets past here, so repeated axis events, and ReleasePad's sweep over keys that
  // are not held, leave the counts alone.
  if (down == ((pad.held & bit) != 0)) return;
  pad.held ^= bit;
  // Two pads holding one button: it is up when the last lets go.
  int& holds = padHolds_[static_cast<size_t>(key)];
  // With two pads on pad_a the count goes 1, 2, 1, 0, and only the first and last steps reach the
  // input.
  if (down && holds++ == 0) input.PushKeyDown(kPadKeys[key]);
  if (!down && --holds == 0) input.PushKeyUp(kPadKeys[key]);
}

void SdlEvents::ReleasePad(Pad& pad, Input& input) {
  for (int k = 0; k < kPadKeyCount; ++k) PadKey(pad, k, false, input);
}

bool SdlEvents::Handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats stop before the Tab check, so pressing Shift while Tab is held cannot change
      // shiftTab_.
      if (e.key.repeat) return true;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      if (!name || !*name) return true;
      // Shift+Tab is its own key, so focus can step back; its release matches its press even if
      // Shift was let go first.
      if (e.key.keysym.sym == SDLK_TAB) {
        if (e.type == SDL_KEYDOWN) shiftTab_ = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        if (shiftTab_) name = "shift+tab";
      }
      if (e.type == SDL_KEYDOWN) {
        input.PushKeyDown(name);
      } else {
        input.PushKeyUp(name);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as fingers; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const float x = X(static_cast<float>(e.button.x));
      const float y = Y(static_cast<float>(e.button.y));
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      if (mouseDown_) {
        input.PushPointerDown(0, x, y);
      } else {
        input.PushPointerUp(0, x, y);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
        input.PushPointerMove(0, X(static_cast<float>(e.motion.x)), Y(static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger coordinates are 0..1 of the window.
      const float x = e.tfinger.x * static_cast<float>(drawableW_);
      const float y = (1.0f - e.tfinger.y) * static_cast<float>(drawableH_);
      auto it =
          std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.first == e.tfinger.fingerId; });
      if (e.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
          // The lowest free id is taken: with 1 and 3 in use, the next finger gets 2.
          int id = 1;  // 0 is the mouse
          while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
          fingers_.emplace_back(e.tfinger.fingerId, id);
          it = fingers_.end() - 1;
        }
        input.PushPointerDown(it->second, x, y);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          input.PushPointerMove(it->second, x, y);
        } else {
          input.PushPointerUp(it->second, x, y);
          fingers_.erase(it);
        }
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        Log::Warn("game controller ", e.cdevice.which, ": ", SDL_GetError());
        return true;
      }
      // The added event carries a device index, but the later events name a pad by its instance
      // id, so that is what is stored.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(c);  // already open: SDL reports pads present at start-up twice
        return true;
      }
      pads_.push_back({id, c, 0});
      Log::Info("game controller: ", SDL_GameControllerName(c));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.cdevice.which; });
      if (it != pads_.end()) {
        // Released before the erase, or keys held on an unplugged pad would stay down.
        ReleasePad(*it, input);
        SDL_GameControllerClose(it->controller);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.cbutton.which; });
      if (it != pads_.end()) PadKey(*it, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int key = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT    ? kLeftTrigger
                      : e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? kRightTrigger
                                                                         : -1;
      auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.caxis.which; });
      if (key < 0 || it == pads_.end()) return true;
      // Between the two marks neither test holds and the state stays: a pull to 17000 presses,
      // 12000 keeps it held and 7000 releases.
      if (e.caxis.value > kTriggerDown) PadKey(*it, key, true, input);
      if (e.caxis.value < kTriggerUp) PadKey(*it, key, false, input);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zr
