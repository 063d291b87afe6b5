// Input rules that the frame loop, the screens and the dialogs share, each written once: a
// control acts when it is let go, and keys typed before a screen came up do not answer it.
#pragma once

#include "platform/platform.h"

namespace wedgora {

// A press-and-release latch. `held` remembers that the control was seen down (`downNow`); the
// first look after that which finds it up again (`upNow()`) answers true and forgets the press.
// `upNow` is asked only while a press is remembered, so a caller looks as often as it did by
// hand. `held` is the caller's own variable: a flag or an integer 0/1.
template <typename Flag, typename UpNow>
bool latchRelease(Flag& held, bool downNow, UpNow upNow) {
  if (downNow) held = Flag(1);
  if (held == Flag(1) && upNow()) {
    held = Flag(0);
    return true;
  }
  return false;
}

// Esc acts when it is let go, not when it goes down: true at the first look that finds Esc up
// after it was seen held. It looks at the held-key table once, and once more while a press is
// remembered.
bool escReleased(Platform& platform, bool& held);

// Reads and throws away every key waiting in the queue.
void drainKeys(Platform& platform);

}  // namespace wedgora
