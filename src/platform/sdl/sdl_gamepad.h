// Gamepads on the desktop through SDL's game controller API: each one plugged in, before the
// game or during it, is opened, and the first one is sampled into the layer's PadState.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/pointer_free.h"

namespace wedgora {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads() { stop(); }

  // Starts SDL's game controller part; false when it cannot (the game plays on without).
  bool start();
  void stop();
  // A controller plugged in or pulled out.
  void handle(const SDL_Event& event);
  // The first open controller now; not connected when there is none.
  PadState sample();

 private:
  bool started_ = false;
  std::vector<SDL_GameController*> open_;
};

}  // namespace wedgora
