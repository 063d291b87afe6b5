// Gamepads on the desktop: hot-plug and sampling through SDL's game controller API.
#include "platform/sdl/sdl_gamepad.h"

#include <algorithm>

namespace wedgora {

namespace {

// The layer's buttons, in PadButton's order, as SDL's standard layout names them.
constexpr SDL_GameControllerButton kButtons[kPadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,         SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

double axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
  return std::clamp(SDL_GameControllerGetAxis(pad, which) / 32767.0, -1.0, 1.0);
}

}  // namespace

bool SdlGamepads::start() {
  if (started_) return true;
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return false;
  // Controllers plugged in before the game: SDL reports each as added when events are pumped,
  // but opening them now lets the first frame see them.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (pad && std::find(open_.begin(), open_.end(), pad) == open_.end()) open_.push_back(pad);
  }
  return true;
}

void SdlGamepads::stop() {
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

void SdlGamepads::handle(const SDL_Event& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // Opening one already open gives the same handle again, with one more reference.
    SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
    if (!pad) return;
    if (std::find(open_.begin(), open_.end(), pad) != open_.end()) {
      SDL_GameControllerClose(pad);
    } else {
      open_.push_back(pad);
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
    const auto it = std::find(open_.begin(), open_.end(), pad);
    if (pad && it != open_.end()) {
      open_.erase(it);
      SDL_GameControllerClose(pad);
    }
  }
}

PadState SdlGamepads::sample() {
  PadState state;
  if (open_.empty()) return state;
  // The window's event pump does not run every frame (see the backend); the controllers are
  // brought up to date here.
  SDL_GameControllerUpdate();
  SDL_GameController* pad = open_.front();
  if (!SDL_GameControllerGetAttached(pad)) return state;
  state.connected = true;
  for (int b = 0; b < kPadButtonCount; ++b) {
    state.buttons[std::size_t(b)] = SDL_GameControllerGetButton(pad, kButtons[b]) != 0;
  }
  state.stickX = axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  state.stickY = axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  return state;
}

}  // namespace wedgora
