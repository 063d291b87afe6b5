// The layer's input state, shared by every backend: the key queue, the held-key table and the
// mouse. Backends feed it events through the layer (Platform's key and pointer feeds); the
// game reads it through its polls, which give the time.
//
// Quick presses are never lost. A key or button whose press and release both fall between two
// reads of it is reported as held for one frame period (1/30 s) from the first read that sees
// it, and as released after that, so a touchpad tap or an instant key tap counts as a press
// lasting one frame even in loops that never copy a page.
//
// The key queue holds 16 keys, as a PC's keyboard buffer does: a key typed while it is full is
// dropped. The game takes one key a frame, so a key held under a fast auto-repeat would
// otherwise pile up keys for seconds ahead of the next one typed; bounded, no key waits more
// than about half a second. The window's close request is never dropped.
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <utility>

#include "platform/keys.h"

namespace wedgora {

// What a mouse poll reports. Every field is -1 when the window lacks the keyboard focus or
// the pointer is outside the page's area of the window.
struct MouseState {
  int x = -1;
  int y = -1;
  int wheel = -1;
  int buttons = -1;  // bit 0 left, bit 1 right, bit 2 middle
  int clip = -1;
  int result = -1;  // 0 on success
};

class InputState {
 public:
  static constexpr double kQuickPressHold = 1.0 / 30;
  static constexpr int kButtonCount = 3;  // 0 left, 1 right, 2 middle
  static constexpr std::size_t kKeyQueueSize = 16;

  // --- events, fed by a backend ---
  void keyDown(int scancode);
  // A key let go. While another window has the focus it is not seen: the key went up where
  // the game was not, so it still reads held until it is pressed and let go here again (Esc
  // let go elsewhere never ends the game).
  void keyUp(int scancode);
  void queueKey(std::string text);  // a typed key, in the order typed (auto-repeat included);
                                    // dropped when the queue is full
  void closeRequest();              // queues byte 255 then 'k', full queue or not
  void pointerAt(int x, int y);     // the pointer is over the page, at these page pixels
  void pointerLeft();               // the pointer left the page's area of the window
  void mouseButton(int button, bool down);
  void wheel(int steps);
  // Losing the focus also lets go of every button; the keys stay as they are (see keyUp).
  void focus(bool gained);
  // The window was minimised or hidden (unmapped, or the browser tab put in the background).
  void hidden();
  // Takes back what focus(false) or hidden() just said about the player looking away: the
  // backend knows the window's own doing caused it (a fullscreen switch).
  void notLookingAway() { lookedAway_ = false; }

  // --- polls, made by the game; t is the platform timer in seconds ---
  std::string readKey();  // "" when the queue is empty
  bool keyHeld(int scancode, double t);
  MouseState pollMouse(double t);

  // Whether the player looked away (focus lost, window minimised or hidden) since the last
  // call; the call forgets it.
  bool takeLookedAway() { return std::exchange(lookedAway_, false); }

  // Whether the window's close request waits in the key queue.
  bool closeRequested() const {
    return std::find(queue_.begin(), queue_.end(), closeRequestKey()) != queue_.end();
  }

  // Counts pointerAt and pointerLeft calls: who moved the pointer last can tell whether
  // anyone moved it since.
  unsigned pointerMoves() const { return pointerMoves_; }

 private:
  // One key or button: "down now" plus "pressed since it was last read".
  struct Tracked {
    bool down = false;
    bool unseenPress = false;
    double holdUntil = -1.0;

    void press() { down = true, unseenPress = true; }
    void release() { down = false; }
    void forget() { *this = Tracked{}; }
    bool read(double t);
  };

  std::deque<std::string> queue_;
  std::array<Tracked, scan::kTableSize> keys_{};
  std::array<Tracked, kButtonCount> buttons_{};
  int x_ = 0;
  int y_ = 0;
  int wheel_ = 0;
  bool inside_ = false;
  bool focused_ = true;
  bool lookedAway_ = false;
  unsigned pointerMoves_ = 0;
};

}  // namespace wedgora
