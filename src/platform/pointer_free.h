// Play without a pointer: the layer keeps a list of click targets (plain points the game hands
// it), a selection among them, and moves the game's own pointer and presses its own left
// button there, from the keyboard, a gamepad or one switch. Also the pace: the layer's clock
// running at a fraction of real time. Every backend feeds the same piece, so the desktop, the
// browser and the headless twin agree.
//
// The layer knows nothing of what a target is. A target is lit or not, as the game says; the
// one switch's scan visits only the lit ones.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/input_state.h"
#include "platform/page.h"

namespace wedgora {

// A click target: the page pixel where a press lands.
struct TargetPoint {
  int x = 0;
  int y = 0;

  bool operator==(const TargetPoint&) const = default;
};

enum class Direction { kLeft, kRight, kUp, kDown };

// The target an arrow moves to from target `from`: of those that lie that way (further along
// the arrow, and at most twice as far across it as along it, so within some 63 degrees of it),
// the one nearest by the distance along the arrow plus twice the distance across it; on a tie,
// the earlier in the list. `from` itself when none lies that way or `from` is not a target.
int nearestTarget(const std::vector<TargetPoint>& targets, int from, Direction direction);

// The buttons of a gamepad in the layer's terms: the standard layout's names.
enum class PadButton { kA, kB, kX, kY, kBack, kStart, kUp, kDown, kLeft, kRight };
inline constexpr int kPadButtonCount = 10;

// One look at the first gamepad, as a backend samples it.
struct PadState {
  bool connected = false;
  std::array<bool, kPadButtonCount> buttons{};
  double stickX = 0;  // the left stick, -1 (left) to 1 (right)
  double stickY = 0;  // -1 (up) to 1 (down)

  bool held(PadButton b) const { return buttons[std::size_t(b)]; }
};

// The pace: the layer's clock runs at a fraction of real time, and its sleeps last the inverse
// of that fraction as long. At 100% the clock reads the real time unchanged.
class Pace {
 public:
  static constexpr int kNormal = 100;

  // 100, 75 or 50; any other value is taken as the nearest of the three. `realNow` is the real
  // clock at the change, so the paced clock goes on from where it was.
  void set(int percent, double realNow);
  int percent() const { return percent_; }
  double paced(double realNow) const;
  int realSleepMs(int pacedMs) const;

 private:
  int percent_ = kNormal;
  double pacedBase_ = 0;
  double realBase_ = 0;
};

class PointerFree {
 public:
  static constexpr double kRingRadius = 52;
  static constexpr double kShortestScan = 0.75;
  static constexpr double kLongestScan = 3.0;
  static constexpr double kRepeatDelay = 0.4;      // a held direction moves again after this
  static constexpr double kRepeatInterval = 0.15;  // ... and then this often
  static constexpr double kStickDeadZone = 0.5;    // of the stick's full travel

  // --- what the game tells ---
  void setTargets(std::vector<TargetPoint> targets);
  void setLit(int index, bool lit);
  const std::vector<TargetPoint>& targets() const { return targets_; }
  bool lit(int index) const;

  // --- what the player does; `now` is the real clock ---
  // Whether the layer keeps this key: the arrows, 1 to 6 and Enter, without Ctrl, Alt or Meta.
  static bool keeps(int scancode, unsigned modifiers);
  // A key the layer keeps, pressed (`repeat` for the keyboard's own repeats).
  void keyDown(int scancode, bool repeat, InputState& in);
  // A new look at the first gamepad.
  void pad(const PadState& state, InputState& in, double now);
  // Whether Back was pressed since the layer last asked: it opens the layer's settings panel.
  bool takePanelWanted() { return std::exchange(panelWanted_, false); }
  // The single switch of scanning (a tap anywhere on the web page): a press at the selection.
  void switchPressed(InputState& in);
  // Runs on every input poll: scanning steps, held directions repeat, the ring goes when the
  // real mouse moves.
  void tick(InputState& in, double now);
  // Whether tick needs the real clock (a scan, a held direction or Back): otherwise it may be
  // given anything, and the clock is not read.
  bool needsClock() const { return scanInterval_ > 0 || heldDirection_ >= 0; }

  // --- scanning: 0 is off; on, 0.75 to 3 s a step ---
  void setScanInterval(double seconds, double now);
  double scanInterval() const { return scanInterval_; }

  bool padConnected() const { return pad_.connected; }

  // --- what is shown ---
  int selected() const { return selected_; }  // -1 before anything was selected
  bool ringShown() const { return ringShown_ || (scanInterval_ > 0 && selected_ >= 0); }
  // Counts every change of the ring (shown, hidden, moved): the layer repaints when it moves.
  int ringChanges() const { return ringChanges_; }
  // Paints the focus ring around the selected target: white, edged in black on both sides,
  // so that it shows on every background of the board.
  void drawRing(Page& picture) const;

 private:
  void select(int index, InputState& in);
  void move(Direction direction, InputState& in);
  void press(InputState& in);
  void queue(InputState& in, const char* text);
  void showRing(bool shown);
  int nextLit(int from) const;

  std::vector<TargetPoint> targets_;
  std::vector<bool> lit_;
  int selected_ = -1;
  bool ringShown_ = false;
  int ringChanges_ = 0;
  unsigned pointerMovesSeen_ = 0;  // the input's pointer moves when the layer last moved it

  double scanInterval_ = 0;
  double nextScanStep_ = 0;
  bool restartScan_ = false;  // a press came: the next step is a whole interval away

  PadState pad_;
  int heldDirection_ = -1;  // the Direction the pad holds, or -1
  double nextRepeat_ = 0;
  bool panelWanted_ = false;  // Back was pressed: the layer's panel should open
};

}  // namespace wedgora
