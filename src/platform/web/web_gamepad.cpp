// Gamepads in the browser: navigator.getGamepads() through emscripten's sampling calls.
#include "platform/web/web_gamepad.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace wedgora {

namespace {

// The layer's buttons, in PadButton's order, as the Gamepad API's standard layout numbers
// them: A, B, X, Y, Back (select), Start, then the D-pad's up, down, left and right.
constexpr int kStandardButtons[kPadButtonCount] = {0, 1, 2, 3, 8, 9, 12, 13, 14, 15};

}  // namespace

PadState sampleBrowserGamepad() {
  PadState state;
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return state;
  const int count = emscripten_get_num_gamepads();
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
      continue;
    }
    state.connected = true;
    for (int b = 0; b < kPadButtonCount; ++b) {
      const int n = kStandardButtons[b];
      state.buttons[std::size_t(b)] = n < pad.numButtons && pad.digitalButton[n];
    }
    if (pad.numAxes >= 2) {
      state.stickX = std::clamp(pad.axis[0], -1.0, 1.0);
      state.stickY = std::clamp(pad.axis[1], -1.0, 1.0);
    }
    break;
  }
  return state;
}

}  // namespace wedgora
