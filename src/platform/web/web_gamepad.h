// Gamepads in the browser through the Gamepad API: the first pad with the standard layout,
// sampled into the layer's PadState.
#pragma once

#include "platform/pointer_free.h"

namespace wedgora {

// The first connected gamepad now; not connected when the browser reports none (or has no
// Gamepad API).
PadState sampleBrowserGamepad();

}  // namespace wedgora
