// Turns SDL's input events into Input events: key names, the mouse as pointer 0 and touch fingers
// as further pointers (screen pixels, origin bottom-left), game controller buttons as "pad_*" keys.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zr {

class Input;

class SdlEvents {
 public:
  // Window and drawable sizes, so window coordinates map to drawable pixels.
  void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
  // True when the event was input (and went to `input`).
  bool Handle(const SDL_Event& e, Input& input);
  // Forgets held fingers and buttons (the Input was told to let go of everything).
  void Forget();
  void CloseControllers();

 private:
  struct Pad {
    SDL_JoystickID id;
    SDL_GameController* controller;
    uint32_t held;  // bits of kPadKeys
  };
  void PadKey(Pad& pad, int key, bool down, Input& input);
  void ReleasePad(Pad& pad, Input& input);
  float X(float windowX) const;
  float Y(float windowY) const;

  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
  bool mouseDown_ = false;
  bool shiftTab_ = false;  // the Tab held down was pressed with Shift
  std::vector<std::pair<SDL_FingerID, int>> fingers_;  // finger → pointer id
  std::vector<Pad> pads_;
  std::vector<int> padHolds_;  // per pad key: how many pads hold it
};

}  // namespace zr
