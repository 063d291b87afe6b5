// Input rules shared by the game's screens and dialogs.
#include "ui/input_rules.h"

#include "platform/keys.h"

namespace wedgora {

bool escReleased(Platform& platform, bool& held) {
  return latchRelease(held, platform.keyHeld(scan::kEsc),
                      [&platform] { return !platform.keyHeld(scan::kEsc); });
}

void drainKeys(Platform& platform) {
  while (!platform.readKey().empty()) {
  }
}

}  // namespace wedgora
