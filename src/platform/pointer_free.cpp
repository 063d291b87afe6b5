// Play without a pointer: targets, the selection, the keys, the gamepad, one switch and pace.
#include "platform/pointer_free.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/keys.h"
#include "platform/layer_keys.h"

namespace wedgora {

namespace {

// The way an arrow points, as a unit step in page pixels (rows grow downwards).
struct Step {
  int dx;
  int dy;
};

Step stepOf(Direction direction) {
  switch (direction) {
    case Direction::kLeft:
      return {-1, 0};
    case Direction::kRight:
      return {1, 0};
    case Direction::kUp:
      return {0, -1};
    case Direction::kDown:
      return {0, 1};
  }
  return {0, 0};
}

constexpr Colour kRingColour = 0xFFFFFFFF;
constexpr Colour kRingEdge = 0xFF000000;

}  // namespace

int nearestTarget(const std::vector<TargetPoint>& targets, int from, Direction direction) {
  if (from < 0 || from >= int(targets.size())) return from;
  const Step step = stepOf(direction);
  const TargetPoint origin = targets[std::size_t(from)];
  int best = from;
  long bestCost = 0;
  for (int i = 0; i < int(targets.size()); ++i) {
    const long dx = long(targets[std::size_t(i)].x) - origin.x;
    const long dy = long(targets[std::size_t(i)].y) - origin.y;
    const long along = dx * step.dx + dy * step.dy;
    const long across = std::labs(dx * step.dy - dy * step.dx);
    if (along <= 0 || across > 2 * along) continue;
    const long cost = along + 2 * across;
    if (best == from || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

void Pace::set(int percent, double realNow) {
  const int chosen = percent >= 88 ? 100 : percent >= 63 ? 75 : 50;
  pacedBase_ = paced(realNow);
  realBase_ = realNow;
  percent_ = chosen;
}

double Pace::paced(double realNow) const {
  // At the normal pace the clock is the real one, bit for bit.
  if (percent_ == kNormal && pacedBase_ == realBase_) return realNow;
  return pacedBase_ + (realNow - realBase_) * percent_ / 100.0;
}

int Pace::realSleepMs(int pacedMs) const {
  if (pacedMs <= 0 || percent_ == kNormal) return pacedMs;
  return int(std::lround(double(pacedMs) * 100.0 / percent_));
}

void PointerFree::setTargets(std::vector<TargetPoint> targets) {
  targets_ = std::move(targets);
  lit_.assign(targets_.size(), true);
  if (selected_ >= int(targets_.size())) selected_ = -1;
  ++ringChanges_;
}

void PointerFree::setLit(int index, bool lit) {
  if (index < 0 || index >= int(lit_.size()) || lit_[std::size_t(index)] == lit) return;
  lit_[std::size_t(index)] = lit;
}

bool PointerFree::lit(int index) const {
  return index >= 0 && index < int(lit_.size()) && lit_[std::size_t(index)];
}

void PointerFree::showRing(bool shown) {
  if (shown == ringShown_) return;
  ringShown_ = shown;
  ++ringChanges_;
}

void PointerFree::select(int index, InputState& in) {
  if (index < 0 || index >= int(targets_.size())) return;
  if (index != selected_) ++ringChanges_;
  selected_ = index;
  // The game's own pointer goes there, so its hover shows the selection too.
  const TargetPoint p = targets_[std::size_t(index)];
  in.pointerAt(p.x, p.y);
  pointerMovesSeen_ = in.pointerMoves();
  showRing(true);
}

void PointerFree::move(Direction direction, InputState& in) {
  if (targets_.empty()) return;
  select(selected_ < 0 ? 0 : nearestTarget(targets_, selected_, direction), in);
}

void PointerFree::press(InputState& in) {
  if (targets_.empty()) return;
  select(selected_ < 0 ? 0 : selected_, in);
  // A press and release at one instant: the input's quick-press rule shows it for a frame.
  in.mouseButton(0, true);
  in.mouseButton(0, false);
  // The selection holds a whole scan step after a press.
  restartScan_ = true;
}

void PointerFree::queue(InputState& in, const char* text) {
  in.queueKey(text);
}

bool PointerFree::keeps(int scancode, unsigned modifiers) {
  // With Ctrl, Alt or Meta the keys are shortcuts of the desktop or the browser.
  if ((modifiers & (kModCtrl | kModAlt | kModMeta)) != 0) return false;
  return scancode == scan::kLeft || scancode == scan::kRight || scancode == scan::kUp ||
         scancode == scan::kDown || scancode == scan::kEnter ||
         (scancode >= scan::k1 && scancode < scan::k1 + 6);
}

void PointerFree::keyDown(int scancode, bool repeat, InputState& in) {
  switch (scancode) {
    case scan::kLeft:
      move(Direction::kLeft, in);
      break;
    case scan::kRight:
      move(Direction::kRight, in);
      break;
    case scan::kUp:
      move(Direction::kUp, in);
      break;
    case scan::kDown:
      move(Direction::kDown, in);
      break;
    case scan::kEnter:
      // Holding Enter presses once.
      if (!repeat) press(in);
      break;
    default:
      if (scancode >= scan::k1 && scancode < scan::k1 + 6) select(scancode - scan::k1, in);
      break;
  }
}

int PointerFree::nextLit(int from) const {
  const int count = int(targets_.size());
  for (int k = 1; k <= count; ++k) {
    const int i = (from + k + count) % count;
    if (lit(i)) return i;
  }
  return from;
}

void PointerFree::setScanInterval(double seconds, double now) {
  double interval = 0;
  if (std::isfinite(seconds) && seconds > 0) {
    interval = std::clamp(seconds, kShortestScan, kLongestScan);
  }
  if (interval == scanInterval_) return;
  scanInterval_ = interval;
  nextScanStep_ = now + interval;
  ++ringChanges_;
}

void PointerFree::switchPressed(InputState& in) {
  press(in);
}

void PointerFree::tick(InputState& in, double now) {
  if (scanInterval_ > 0 && !targets_.empty()) {
    if (selected_ < 0 || restartScan_) {
      if (selected_ < 0) select(0, in);
      nextScanStep_ = now + scanInterval_;
    }
    // A late look takes one step and starts the next interval from now: the selection never
    // skips a target.
    if (now >= nextScanStep_) {
      select(nextLit(selected_), in);
      nextScanStep_ = now + scanInterval_;
    }
  }
  restartScan_ = false;
  if (heldDirection_ >= 0 && now >= nextRepeat_) {
    move(Direction(heldDirection_), in);
    nextRepeat_ = now + kRepeatInterval;
  }
  // The real mouse moved: the player points again, and the ring goes.
  if (ringShown_ && in.pointerMoves() != pointerMovesSeen_) showRing(false);
}

void PointerFree::pad(const PadState& state, InputState& in, double now) {
  const PadState before = pad_;
  pad_ = state;
  if (before.connected && !state.connected) {
    // Unplugged mid-game: the game pauses, as when the player looks away.
    in.hidden();
    heldDirection_ = -1;
    pad_ = PadState{};
    return;
  }
  if (!state.connected) return;
  auto pressed = [&](PadButton b) { return state.held(b) && !before.held(b); };

  if (pressed(PadButton::kA)) press(in);
  if (pressed(PadButton::kX)) queue(in, "c");
  if (pressed(PadButton::kY)) queue(in, "z");
  if (pressed(PadButton::kB)) queue(in, "x");
  if (pressed(PadButton::kStart)) queue(in, " ");
  if (pressed(PadButton::kBack)) panelWanted_ = true;

  // The D-pad or the stick past its dead zone, whichever leans further; one direction at a time.
  int direction = -1;
  if (state.held(PadButton::kLeft)) direction = int(Direction::kLeft);
  if (state.held(PadButton::kRight)) direction = int(Direction::kRight);
  if (state.held(PadButton::kUp)) direction = int(Direction::kUp);
  if (state.held(PadButton::kDown)) direction = int(Direction::kDown);
  if (direction < 0) {
    const double ax = std::fabs(state.stickX);
    const double ay = std::fabs(state.stickY);
    if (std::max(ax, ay) >= kStickDeadZone) {
      if (ax > ay) {
        direction = int(state.stickX < 0 ? Direction::kLeft : Direction::kRight);
      } else {
        direction = int(state.stickY < 0 ? Direction::kUp : Direction::kDown);
      }
    }
  }
  if (direction != heldDirection_) {
    heldDirection_ = direction;
    if (direction >= 0) {
      move(Direction(direction), in);
      nextRepeat_ = now + kRepeatDelay;
    }
  }
}

void PointerFree::drawRing(Page& picture) const {
  if (!ringShown() || selected_ < 0 || selected_ >= int(targets_.size())) return;
  const TargetPoint p = targets_[std::size_t(selected_)];
  const int r = int(kRingRadius);
  constexpr double kWhole = 2 * 3.14159265358979323846;
  drawArc(picture, p.x, p.y, r - 2, 0, kWhole, kRingEdge);
  for (int k = -1; k <= 1; ++k) drawArc(picture, p.x, p.y, r + k, 0, kWhole, kRingColour);
  drawArc(picture, p.x, p.y, r + 2, 0, kWhole, kRingEdge);
}

}  // namespace wedgora
